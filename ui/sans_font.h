#pragma once

#include <QFont>

namespace stormflow::ui {

// The sans face the program's windows are set in, with Cyrillic glyphs on
// every system: the same look whatever face the system or wine defaults to.
inline QFont SansFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace stormflow::ui
