/*
 * Fills a table of named styles and cell alignments once, in the constructor, and hands them out
 * by name to the windows that draw with them. Unknown names get a fallback instead of an error.
 * The refresh changes the stored entries in place, so a window that looks a style up again at its
 * next painting gets the new look, and PrzylaczOkno is how a window learns that it is time. The
 * first instance registers itself in the global pointer, and its destruction clears that pointer
 * and the shared folder path.
 */
#include "agriculture/ui/Qarn_cxDM.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "platform/ProgramFolder.h"
#include "shell/ui/OGlowneVL.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>

TOQarn_cxDM *OQarn_cxDM = nullptr;

namespace {

// The program's sans face stands for the fonts the farm styles name.
const QString kQarnCzcionka = QStringLiteral("Liberation Sans");

// The glyph of the popup buttons: a small arrow pointing down, in the given size.
QPixmap qarnStrzalka(int rozmiar)
{
    QPixmap p(rozmiar, rozmiar);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(60, 60, 60));
    // For size 16 the margin is 4: the triangle's top edge runs from (4, 6.4) to (12, 6.4) and its
    // tip is at (8, 11.2).
    const qreal m = rozmiar / 4.0;
    const QPointF punkty[3] = {{m, rozmiar * 0.4}, {rozmiar - m, rozmiar * 0.4},
                               {rozmiar / 2.0, rozmiar * 0.7}};
    g.drawPolygon(punkty, 3);
    return p;
}

} // namespace

TOQarn_cxDM::TOQarn_cxDM(QObject *parent)
    : QObject(parent)
{
    Qarn_cxDM::FolderProgramu = velmo::programFolder();
    // The slash is added only to a non-empty path, so an unknown folder stays empty instead of
    // becoming the root "/".
    if (!Qarn_cxDM::FolderProgramu.isEmpty() && !Qarn_cxDM::FolderProgramu.endsWith(u'/'))
        Qarn_cxDM::FolderProgramu += u'/';
    m_domyslny.czcionka = QApplication::font();

    const QColor kremowy(255, 251, 240), wybrany(166, 202, 240);
    dodajStyl(QStringLiteral("cxBelkaSkin"), 13, true);
    dodajStyl(QStringLiteral("cxPosOgDataHeader"), 13, true);
    dodajStyl(QStringLiteral("cxParametrCol"), 13, true);
    dodajStyl(QStringLiteral("cxParametrColHotTrack"), 13, true);
    dodajStyl(QStringLiteral("cxWartoscHotTrack"), 11, true, QColor(255, 235, 183));
    dodajStyl(QStringLiteral("cxWartoscContent"), 11, false, kremowy);
    // std::nullopt holds the background's place, leaving it to the view, so that the white text
    // colour can be passed.
    dodajStyl(QStringLiteral("cxOkzSelected"), 13, true, std::nullopt, Qt::white);
    dodajStyl(QStringLiteral("cxOkzNormal"), 13, false);
    dodajStyl(QStringLiteral("cxDropDown"), 13, false, QColor(214, 230, 248));
    dodajStyl(QStringLiteral("cxWybPojazdowSelected"), 11, true, wybrany);
    dodajStyl(QStringLiteral("cxWybPojazdowPasekSzukania"), 11, true, QColor(192, 192, 192));
    dodajStyl(QStringLiteral("cxWybPojazdowKolumny"), 11, false);
    dodajStyl(QStringLiteral("cxSzczegolyWejscRozwiniecie"), 11, false, QColor(242, 251, 253));
    dodajStyl(QStringLiteral("cxSzczegolyWejscRozwiniecie_pods"), 11, false,
              QColor(238, 248, 250));
    dodajStyl(QStringLiteral("cxPosOgContent"), 11, true, kremowy);
    dodajStyl(QStringLiteral("cxDropDownStrzalka"), 11, false, kremowy, kremowy);
    dodajStyl(QStringLiteral("cxObszarGlownaBelka"), 11, true, QColor(239, 219, 167));
    // The palette colour is copied here, so a later palette change does not reach this style by
    // itself.
    dodajStyl(QStringLiteral("cxPrzebiegiSuma"), 11, true,
              QApplication::palette().color(QPalette::Midlight));
    dodajStyl(QStringLiteral("cxPivotBelka"), 11, true);
    dodajStyl(QStringLiteral("cxPivotFieldSelect"), 11, true, wybrany);
    // the two synchronisation styles keep the default font
    m_style.insert(QStringLiteral("cxObszSyc_SerwSynchro"),
                   TStylRolniczy{m_domyslny.czcionka, Qt::black, QColor(240, 251, 255)});
    m_style.insert(QStringLiteral("cxObszSyc_BrakSynchro"),
                   TStylRolniczy{m_domyslny.czcionka, Qt::black, QColor(187, 255, 192)});

    m_elementy.insert(QStringLiteral("LeftText"), {Qt::AlignLeft | Qt::AlignVCenter});
    m_elementy.insert(QStringLiteral("CenterText"), {Qt::AlignHCenter | Qt::AlignVCenter});
    m_elementy.insert(QStringLiteral("RightText"), {Qt::AlignRight | Qt::AlignVCenter});
    m_elementy.insert(QStringLiteral("PolozenieKomorekWspolne"), {Qt::AlignLeft | Qt::AlignVCenter});

    m_obrazki16 = {qarnStrzalka(16)};
    m_obrazki32 = {qarnStrzalka(32)};
    // An instance made while another is registered leaves the pointer alone, and its destructor
    // then leaves both pointer and folder untouched.
    if (!OQarn_cxDM)
        OQarn_cxDM = this;
}

TOQarn_cxDM::~TOQarn_cxDM()
{
    if (OQarn_cxDM == this) {
        OQarn_cxDM = nullptr;
        Qarn_cxDM::FolderProgramu.clear();
    }
}

void TOQarn_cxDM::UstawTloStylu(const QString &nazwa, const QColor &tlo)
{
    // find() is used because operator[] would insert an empty style under an unknown name, which
    // MaStyl would then report as present.
    const auto it = m_style.find(nazwa);
    if (it != m_style.end())
        it->tlo = tlo;
}

void TOQarn_cxDM::UstawStylCzcionki(const QString &nazwa, const QFont &wzor, bool pogrubiona)
{
    const auto it = m_style.find(nazwa);
    if (it == m_style.end())
        return;
    it->czcionka.setItalic(wzor.italic());
    it->czcionka.setUnderline(wzor.underline());
    it->czcionka.setStrikeOut(wzor.strikeOut());
    it->czcionka.setBold(pogrubiona);
}

void TOQarn_cxDM::dodajStyl(const QString &nazwa, int piksele, bool pogrubiona,
                            std::optional<QColor> tlo, QColor tekst)
{
    TStylRolniczy s;
    s.czcionka = QFont(kQarnCzcionka);
    s.czcionka.setPixelSize(piksele);
    s.czcionka.setBold(pogrubiona);
    s.tekst = tekst;
    s.tlo = tlo;
    m_style.insert(nazwa, s);
}

// The reference points into the hash or at the fallback member, so copy the style if it must
// outlast a change to the table.
const TStylRolniczy &TOQarn_cxDM::Styl(const QString &nazwa) const
{
    const auto it = m_style.constFind(nazwa);
    return it == m_style.constEnd() ? m_domyslny : it.value();
}

QStringList TOQarn_cxDM::NazwyStylow() const { return m_style.keys(); }

const TElementTekstowy &TOQarn_cxDM::ElementTekstowy(const QString &nazwa) const
{
    const auto it = m_elementy.constFind(nazwa);
    return it == m_elementy.constEnd() ? m_elementy.constFind(QStringLiteral("LeftText")).value()
                                       : it.value();
}

void TOQarn_cxDM::OdswiezWyglad(QWidget *zakladki)
{
    TStylRolniczy &naglowek = m_style[QStringLiteral("cxPosOgDataHeader")];
    QFont f = naglowek.czcionka;
    // Boldness is cleared first, otherwise a heading made bold by an earlier refresh would stay
    // bold after the option is turned off.
    f.setBold(false);
    glowny::PogrubCzcionkeSiatki(f);
    naglowek.czcionka = f;
    if (zakladki) {
        QFont z = zakladki->font();
        z.setBold(f.bold());
        zakladki->setFont(z);
    }
    // Without the main window the value is 0, which selects no source; with 2, for example,
    // CenterText is copied into the shared item.
    const int just = oglowny ? oglowny->OpcjeZaaw.Just() : 0;
    const QString zrodlo = just == 1   ? QStringLiteral("LeftText")
                           : just == 2 ? QStringLiteral("CenterText")
                           : just == 3 ? QStringLiteral("RightText")
                                       : QString();
    if (!zrodlo.isEmpty())
        m_elementy[QStringLiteral("PolozenieKomorekWspolne")] = m_elementy.value(zrodlo);
}

void TOQarn_cxDM::PrzylaczOkno(QObject *okno, std::function<void()> odswiez)
{
    if (!okno || !odswiez)
        return;
    // Passing okno as the context makes Qt drop the connection when the window is destroyed, so
    // the callable may capture it. Each call adds another connection, so a window should attach
    // once.
    QObject::connect(velmo::AppearanceNotifier::instance(),
                     &velmo::AppearanceNotifier::appearanceChanged, okno, std::move(odswiez));
}
