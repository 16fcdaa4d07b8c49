/*
 * Switches the whole application between its native look and one of a fixed table of colour skins.
 * ustaw is the single place that changes the state: it remembers the native style, stores the
 * choice, then applies a style and a palette to QApplication. The skins share the Fusion style and
 * differ only in the palette built from their table row. The state is held in plain globals
 * without locking, and style and palette belong to the GUI thread, so call ustaw from there.
 */
#include "shell/ui/Skorki.h"

#include "shell/OGlowneVL.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace velmo::skorki {

namespace {

bool g_on = false;
// Kept while skins are off, so they can be switched on again without naming one.
QString g_name = OGlowneVL::kSkorkaDomyslna;
QString g_nativeStyle;
bool g_nativeKnown = false;

// Colours are written as 0xRRGGBB with no alpha; QColor made from a QRgb ignores alpha and is
// opaque. The name is a plain UTF-16 pointer, which lets the table be constexpr.
struct Colours
{
    const char16_t *name;
    QRgb window, button, base, alternate, text, highlight, highlightedText;
};

// Each skin: the window and button colours, the list background, the text and the selection.
constexpr Colours kSkins[] = {
    {u"Black", 0x3a3a3a, 0x4a4a4a, 0x2b2b2b, 0x353535, 0xf0f0f0, 0x6a8fc0, 0xffffff},
    {u"Blue", 0xdfe8f5, 0xd0ddef, 0xffffff, 0xeef3fa, 0x10243e, 0x3d6fb6, 0xffffff},
    {u"Caramel", 0xf1e8d8, 0xe7d7bb, 0xfffcf5, 0xf8f0e2, 0x3b2a17, 0xb8742f, 0xffffff},
    {u"Coffee", 0xe6ddd1, 0xd6c7b3, 0xfbf8f3, 0xf0e9df, 0x33261a, 0x8a5a34, 0xffffff},
    {u"Darkroom", 0x505050, 0x5e5e5e, 0x3c3c3c, 0x454545, 0xeeeeee, 0x8aa4c8, 0x101010},
    {u"Glass Oceans", 0xd8e9ef, 0xc4dde6, 0xffffff, 0xecf5f8, 0x0f3140, 0x2a86a8, 0xffffff},
    {u"Lilian", 0xf3e6f0, 0xe7d3e3, 0xfffbfe, 0xf8eef5, 0x3b1e35, 0xa2558f, 0xffffff},
    {u"Liquid Sky", 0xdde9f7, 0xc9dbf1, 0xffffff, 0xedf3fb, 0x132c4c, 0x3b7bd0, 0xffffff},
    {u"Money Twins", 0xe3ebe0, 0xd2dfcd, 0xfdfffc, 0xeff4ed, 0x1e3318, 0x4f8a3e, 0xffffff},
    {u"Office 2007 Blue", 0xd6e4f5, 0xc2d7f0, 0xffffff, 0xe9f1fb, 0x15325a, 0x3f74c4, 0xffffff},
    {u"Office 2007 Black", 0xd3d6db, 0xbfc3ca, 0xffffff, 0xe8eaed, 0x1a1c20, 0x4b5f7d, 0xffffff},
    {u"Office 2007 Silver", 0xe7e9ee, 0xd8dbe2, 0xffffff, 0xf1f2f5, 0x23262c, 0x6a7ea3, 0xffffff},
    {u"Pumpkin", 0xf6e3cf, 0xefcfa9, 0xfffaf4, 0xfbeedf, 0x402207, 0xd7701c, 0xffffff},
    {u"Silver", 0xe4e4e4, 0xd6d6d6, 0xffffff, 0xf0f0f0, 0x202020, 0x707f94, 0xffffff},
    {u"Stardust", 0xe9e6df, 0xdcd7cc, 0xfffefb, 0xf3f1ec, 0x2b2820, 0x8c7b52, 0xffffff},
    {u"Summer 2008", 0xf4f0d8, 0xeae3bb, 0xfffef4, 0xf9f6e4, 0x363114, 0x9c8a22, 0xffffff},
};

// The comparison is exact, including case: "Blue" is found, "blue" gives nullptr.
const Colours *find(const QString &name)
{
    for (const Colours &c : kSkins)
        if (QString::fromUtf16(c.name) == name)
            return &c;
    return nullptr;
}

QPalette paletteOf(const Colours &c)
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(c.window));
    p.setColor(QPalette::Button, QColor(c.button));
    p.setColor(QPalette::Base, QColor(c.base));
    p.setColor(QPalette::AlternateBase, QColor(c.alternate));
    p.setColor(QPalette::WindowText, QColor(c.text));
    p.setColor(QPalette::ButtonText, QColor(c.text));
    p.setColor(QPalette::Text, QColor(c.text));
    p.setColor(QPalette::ToolTipBase, QColor(c.base));
    p.setColor(QPalette::ToolTipText, QColor(c.text));
    p.setColor(QPalette::Highlight, QColor(c.highlight));
    p.setColor(QPalette::HighlightedText, QColor(c.highlightedText));
    // The edge shades come from the button colour, so a skin need not list them. The factors are
    // percentages: darker(125) divides the brightness by 1.25, turning Silver's 214 into 171.
    p.setColor(QPalette::Light, QColor(c.button).lighter(130));
    p.setColor(QPalette::Midlight, QColor(c.button).lighter(112));
    p.setColor(QPalette::Mid, QColor(c.button).darker(125));
    p.setColor(QPalette::Dark, QColor(c.button).darker(160));
    p.setColor(QPalette::Shadow, QColor(c.button).darker(260));
    // The grey for disabled text depends on how light the normal text is: Silver's 0x202020 has
    // lightness 32 and gets 0x8a8a8a, Black's 0xf0f0f0 has 240 and gets 0x9a9a9a. This must follow
    // the calls above, because setColor without a group sets the disabled group too.
    const QColor disabled = QColor(c.text).lightness() < 128 ? QColor(0x8a8a8a) : QColor(0x9a9a9a);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

} // namespace

void ustaw(bool skinsOn, const QString &name)
{
    // Recorded once, before the first setStyle below. Read later, it could give Fusion as the
    // native style and the way back would be lost.
    if (!g_nativeKnown && QApplication::style()) {
        g_nativeStyle = QApplication::style()->name();
        g_nativeKnown = true;
    }
    g_on = skinsOn;
    // An empty name keeps the skin chosen before.
    if (!name.isEmpty())
        g_name = name;
    // The choice is stored by now, so wlaczone and nazwa report it even when there is no
    // application to apply it to.
    if (!qApp)
        return;
    if (skinsOn) {
        // compare() returns non-zero when the names differ, so the style is replaced only if it is
        // not Fusion yet; changing just the skin needs no new style.
        if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive))
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        const Colours *c = find(g_name);
        // An unknown name gets the default skin's colours, though nazwa still returns the unknown
        // name. kSkorkaDomyslna must remain a row of kSkins, since its result is dereferenced
        // unchecked.
        QApplication::setPalette(c ? paletteOf(*c) : paletteOf(*find(OGlowneVL::kSkorkaDomyslna)));
    } else {
        if (!g_nativeStyle.isEmpty()
            && QApplication::style()->name().compare(g_nativeStyle, Qt::CaseInsensitive))
            QApplication::setStyle(QStyleFactory::create(g_nativeStyle));
        // Asked after the style change, so that the palette is that of the restored style.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }
}

bool wlaczone() { return g_on; }
QString nazwa() { return g_name; }
bool znana(const QString &name) { return find(name) != nullptr; }

} // namespace velmo::skorki
