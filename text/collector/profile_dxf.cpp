/*
 * Builds the whole DXF file in one string. StringWriter stands in for dxflib's file writer and
 * appends each group, a code line and a value line, to that string. ProfileDxf drives it section
 * by section, from header to objects, passing the drawing's layer names and texts through DxfText.
 * Only when the end of file is written does AddOwners rewrite the string from the objects section
 * on, since it needs that section complete.
 */
#include "text/collector/profile_dxf.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <vector>

namespace stormflow {

namespace {

// dxflib's writer into a string, not a file, its numbers written with
// to_chars whatever the locale: a path of any letters is then the caller's
// to write, and a full stop is always the decimal point.
class StringWriter : public DL_WriterA {
public:
    // The base gets an empty file name because the output goes to the caller's string, which is
    // held by reference and must outlive the writer.
    explicit StringWriter(std::string& out) : DL_WriterA("", DL_Codes::AC1015), out_(out) {}
    void dxfReal(int gc, double value) const override {
        std::array<char, 40> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 6).ptr;
        // Fixed notation with six decimals puts a point in the number, and the trimming of zeros
        // stops there: 2.500000 becomes 2.5, while 10.000000 becomes "10." and then 10.0.
        std::string text(digits.data(), end);
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text += '0';
        Group(gc, text);
    }
    void dxfInt(int gc, int value) const override { Group(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override {
        std::array<char, 16> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
        std::string text(digits.data(), end);
        for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 32 : c);
        Group(gc, text);
    }
    void dxfString(int gc, const char* value) const override { Group(gc, value); }
    void dxfString(int gc, const std::string& value) const override { Group(gc, value); }

private:
    void Group(int gc, const std::string& value) const {
        std::array<char, 8> code{};
        // Codes are padded to three places, so 5 gets two spaces before it. AddOwners compares
        // codes in this padded form; the two must change together.
        std::snprintf(code.data(), code.size(), "%3d", gc);
        out_ += code.data();
        out_ += '\n';
        out_ += value;
        out_ += '\n';
    }
    std::string& out_;
};

// The layers' colours, as a drawing program numbers them.
int ColourOf(ProfileLayer layer) {
    switch (layer) {
    case ProfileLayer::Ground: return 32;  // brown
    case ProfileLayer::Pipe: return 5;     // blue
    case ProfileLayer::Drops: return 1;    // red
    case ProfileLayer::Grid: return 8;     // grey
    default: return 7;                     // black on white, white on black
    }
}

// dxflib 3.26 writes the objects' section without each object's owner
// (group 330 after its handle), which a reader then has to repair: each
// object is given the dictionary that names it (the root dictionary none).
// The section's groups as dxflib writes them: a code line, a value line.
void AddOwners(std::string& dxf) {
    // The match begins at the line break before the section's name, so section + 1 is the start of
    // a code line and the groups pair up from there. Without an objects section the text stays as
    // it is.
    const std::size_t section = dxf.find("\n  2\nOBJECTS\n");
    if (section == std::string::npos) return;
    std::vector<std::pair<std::string, std::string>> groups;
    for (std::size_t at = section + 1; at < dxf.size();) {
        const std::size_t codeEnd = dxf.find('\n', at);
        const std::size_t valueEnd = codeEnd == std::string::npos ? std::string::npos : dxf.find('\n', codeEnd + 1);
        if (valueEnd == std::string::npos) break;
        groups.emplace_back(dxf.substr(at, codeEnd - at), dxf.substr(codeEnd + 1, valueEnd - codeEnd - 1));
        at = valueEnd + 1;
    }
    std::map<std::string, std::string> owners;
    std::string current;
    // Owners are gathered in a pass of their own, so a dictionary may stand before or after the
    // object it names. A 350 or 360 value belongs to the handle read last; if a handle is named
    // twice, emplace keeps the first owner.
    for (std::size_t k = 0; k + 1 < groups.size(); ++k) {
        if (groups[k].first == "  5") current = groups[k].second;
        if (groups[k].first == "350" || groups[k].first == "360") owners.emplace(groups[k].second, current);
    }
    std::string section2;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        section2 += groups[k].first + "\n" + groups[k].second + "\n";
        // A group 5 is taken as an object's own handle only straight after the group 0 that opens
        // the object; a 330 already following it is kept.
        const bool handle = groups[k].first == "  5" && k > 0 && groups[k - 1].first == "  0";
        const bool owned = k + 1 < groups.size() && groups[k + 1].first == "330";
        if (!handle || owned) continue;
        const auto owner = owners.find(groups[k].second);
        // If dictionary C lists D under 350, object D gets a 330 of C right after its handle. A
        // handle that nothing names gets 0.
        section2 += "330\n" + (owner == owners.end() ? std::string("0") : owner->second) + "\n";
    }
    dxf.replace(section + 1, std::string::npos, section2);
}

constexpr const char* kTextStyle = "Standard";
constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::string DxfText(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += utf8[i++];
            continue;
        }
        // The code point of a two-, three- or four-byte letter.
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        // The lead byte's low bits come first, then six bits from each following byte: D0 96 gives
        // 0x10, then 0x416. The bound on i + k keeps a letter cut off at the end from being read
        // past the string.
        unsigned code = byte & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        // Windows-1251: the Russian letters, and the few signs a drawing writes.
        int cp1251 = -1;
        // The 64 letters from А to я lie in one run in both tables, so an offset is enough: 0x416
        // becomes 0xC6. Ё and ё lie outside the run and have their own cases.
        if (code >= 0x0410 && code <= 0x044F) cp1251 = static_cast<int>(code - 0x0410 + 0xC0);
        else if (code == 0x0401) cp1251 = 0xA8;
        else if (code == 0x0451) cp1251 = 0xB8;
        else if (code == 0x2013) cp1251 = 0x96;
        else if (code == 0x2014) cp1251 = 0x97;
        else if (code == 0x2026) cp1251 = 0x85;
        else if (code == 0x2030) cp1251 = 0x89;
        else if (code == 0x00B7) cp1251 = 0xB7;
        else if (code == 0x00B0) cp1251 = 0xB0;
        else if (code == 0x2116) cp1251 = 0xB9;
        else if (code == 0x00AB) cp1251 = 0xAB;
        else if (code == 0x00BB) cp1251 = 0xBB;
        else if (code == 0x2212) cp1251 = '-';  // a minus, as a drawing program writes it
        if (cp1251 >= 0) {
            out += static_cast<char>(cp1251);
            continue;
        }
        // A sign without a case above lands here, so ² is written as \U+00B2.
        std::array<char, 16> escaped{};
        std::snprintf(escaped.data(), escaped.size(), "\\U+%04X", code);
        out += escaped.data();
    }
    return out;
}

std::string ProfileDxf(const ProfileDrawing& drawing) {
    std::string out;
    DL_Dxf dxf;
    StringWriter dw(out);
    dxf.writeHeader(dw);
    // Millimetres of paper; the letters' code page, in which every Russian letter is written.
    dw.dxfString(9, "$INSUNITS");
    // writeHeader leaves the header section open, so these variables must come before sectionEnd.
    dw.dxfInt(70, 4);
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, "ANSI_1251");
    dw.dxfString(9, "$EXTMIN");
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfString(9, "$EXTMAX");
    dw.dxfReal(10, drawing.width);
    dw.dxfReal(20, drawing.height);
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw.tableEnd();
    // The count covers layer 0, written first, and the drawing's own layers. The loop casts 0 to
    // kProfileLayerCount − 1 to the enum, so that constant must match the enum's values.
    dw.tableLayers(kProfileLayerCount + 1);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
    for (int l = 0; l < kProfileLayerCount; ++l) {
        const auto layer = static_cast<ProfileLayer>(l);
        dxf.writeLayer(dw, DL_LayerData(DxfText(ProfileLayerName(layer)), 0), DL_Attributes("", ColourOf(layer), 0, "CONTINUOUS", 1.0));
    }
    dw.tableEnd();
    dw.tableStyle(1);
    // A fixed height of 0 in the style lets each text keep its own height; kValueLetters is only
    // the last height used.
    dxf.writeStyle(dw, DL_StyleData(kTextStyle, 0, 0.0, 1.0, 0.0, 0, kValueLetters, "arial.ttf", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 2.5, 1.25, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionBlocks();
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();

    dw.sectionEntities();
    std::array<std::string, kProfileLayerCount> layers;
    for (int l = 0; l < kProfileLayerCount; ++l) layers[static_cast<std::size_t>(l)] = DxfText(ProfileLayerName(static_cast<ProfileLayer>(l)));
    // Colour 256, width -1 and BYLAYER leave an entity's look to its layer. The name comes from
    // the same DxfText conversion as in the layer table, as the two must match.
    const auto on = [&](ProfileLayer layer) { return DL_Attributes(layers[static_cast<std::size_t>(layer)], 256, -1, "BYLAYER", 1.0); };
    for (const ProfileLine& line : drawing.lines) {
        dxf.writeLine(dw, DL_LineData(line.x1, line.y1, 0, line.x2, line.y2, 0), on(line.layer));
    }
    for (const ProfileText& text : drawing.texts) {
        // A centred text stands on its alignment point; the others start at theirs.
        const int centre = text.centred ? 1 : 0;
        dxf.writeText(dw,
                      DL_TextData(text.x, text.y, 0, text.x, text.y, 0, text.height, 1.0, 0, centre, 0, DxfText(text.text), kTextStyle,
                                  text.angle * kPi / 180.0),
                      on(text.layer));
    }
    dw.sectionEnd();
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
    AddOwners(out);
    return out;
}

}  // namespace stormflow
