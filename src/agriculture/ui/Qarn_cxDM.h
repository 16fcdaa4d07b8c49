#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The program folder of the farm units, with a trailing '/': set when the style module is made
// (and again, to the same value, by the farm windows that build paths from it).
namespace Qarn_cxDM {
inline QString FolderProgramu;
}

// A named style of the farm grids: font, text colour and background (none: the view's own).
struct TStylRolniczy
{
    QFont czcionka;
    QColor tekst = Qt::black;
    std::optional<QColor> tlo;
};

// A text item of the edit repository: the alignment of the cells that use it.
struct TElementTekstowy
{
    Qt::Alignment wyrownanie = Qt::AlignLeft | Qt::AlignVCenter;
};

// The farm style module: the named styles and edit items every farm window reads by name, and
// the two image lists (16 and 32 pixels). One instance, made in the start-up sequence.
class TOQarn_cxDM : public QObject
{
    Q_OBJECT
public:
    explicit TOQarn_cxDM(QObject *parent = nullptr);
    ~TOQarn_cxDM() override;

    // The style of a name; a name that is not there gives the default style.
    const TStylRolniczy &Styl(const QString &nazwa) const;
    bool MaStyl(const QString &nazwa) const { return m_style.contains(nazwa); }
    QStringList NazwyStylow() const;
    // "LeftText", "CenterText", "RightText", "PolozenieKomorekWspolne"; others the left item.
    const TElementTekstowy &ElementTekstowy(const QString &nazwa) const;
    // Gives a style of a name its background (the skin's content colour for "cxBelkaSkin").
    void UstawTloStylu(const QString &nazwa, const QColor &tlo);
    // Gives a style of a name the font style of another font (italic, underline, strike-out)
    // and the given weight; its face and size stay.
    void UstawStylCzcionki(const QString &nazwa, const QFont &wzor, bool pogrubiona);

    // The label item "PopupWindowDisabled" (a disabled label) and the button item
    // "PopupWindows" (one glyph button showing picture 0 of the 16-pixel list, buttons only).
    bool PopupWindowDisabledWlaczony() const { return false; }
    int PopupWindowsObrazek() const { return 0; }

    const QList<QPixmap> &Obrazki16() const { return m_obrazki16; }
    const QList<QPixmap> &Obrazki32() const { return m_obrazki32; }

    // The refresh every farm window runs when it is shown and when the appearance changes: the
    // page-header style is bold when the bold-titles options ask for it (and the page control,
    // when given, takes that font style); the shared alignment item follows the advanced
    // alignment option 1, 2 or 3 (other values leave it).
    void OdswiezWyglad(QWidget *zakladki = nullptr);

    // Runs `odswiez` in the window whenever the main window broadcasts a changed appearance, for
    // as long as the window lives.
    static void PrzylaczOkno(QObject *okno, std::function<void()> odswiez);

private:
    void dodajStyl(const QString &nazwa, int piksele, bool pogrubiona,
                   std::optional<QColor> tlo = std::nullopt, QColor tekst = Qt::black);

    QHash<QString, TStylRolniczy> m_style;
    TStylRolniczy m_domyslny;
    QHash<QString, TElementTekstowy> m_elementy;
    QList<QPixmap> m_obrazki16, m_obrazki32;
};

extern TOQarn_cxDM *OQarn_cxDM;
