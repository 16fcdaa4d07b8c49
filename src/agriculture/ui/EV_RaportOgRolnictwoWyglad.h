#pragma once

#include "agriculture/Qarn_EV_RaportOgRolnictwoOkno.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>

class QCheckBox;
class QFont;
class QRect;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class TOQarn_EV_RaportOgRolnictwo;
namespace velmo {
class ReportGridView;
}

// The machine-operation report window's lifecycle and looks: what it does when shown, closed and
// resized, the layout files of its lists and the "Sumy" boxes, the fitted widths, the styles and
// the run's check boxes, the focused rows of the "Podsumowanie" lists with their wheel and drag
// rules, and the drawing of those lists' cells. Owned by the window, which calls it from its
// events.
class TWygladRaportuRolnictwa : public QObject
{
    Q_OBJECT
public:
    explicit TWygladRaportuRolnictwa(TOQarn_EV_RaportOgRolnictwo *okno);

    // The four lists with a focus memory, by their place in it.
    enum Pamiec { PamPodsOg, PamPodsOgWe, PamSzczegPods, PamOkrZ, LiczbaPamieci };

    void FormShow();
    void FormClose();
    void FormResize();
    void ZapiszUklad();
    void WczytajUklad();
    // Lists 1 cxPodsOg .. 10 cxKomunikator; any other number does nothing.
    void DopasujPasma(int n);
    void UstawStyle();
    void OdswiezListy();
    void UlozPolaWyboru(int x);
    // Focuses row i of a list when it is a row of it (out = i): WybierzWiersz runs the list's
    // click handler (the clicked signal of its table), ZaznaczWiersz gives the list the keyboard
    // focus instead. A row outside the list leaves everything as it is.
    void WybierzWiersz(int lista, int i, int &out);
    void ZaznaczWiersz(int lista, int i, int &out);
    // No focused row: the remembered index -1 and id 0.
    void UsunFokus(int lista);

    int IndeksFokusu(Pamiec p) const { return m_indeks[p]; }
    std::int32_t IdFokusu(Pamiec p) const { return m_id[p]; }

    // The "Sumy" split boxes on their page, their file and the loading flag (false while the
    // boxes are set from the file: their click then starts no run).
    void ZbudujFiszkiSum(QWidget *strona);
    Qarn_ROgRol_Okno::TFiszkiSum FiszkiSum() const;
    QCheckBox *cbPSObszary() const { return m_ps[0]; }
    QCheckBox *cbPSIdenty() const { return m_ps[1]; }
    QCheckBox *cbPSOkresy() const { return m_ps[2]; }
    QCheckBox *cbPSKrajZagr() const { return m_ps[3]; }
    bool Ladowanie() const { return m_ladowanie; }
    // The box clicked: with a vehicle chosen the report runs again, then the split columns shown.
    void cbPSObszaryClick();
    void PokazKolumnySum();

    // Drag rule of cxPodsOg and cxPodsOgWe: the row `z` put before row `przed` (a row at or past
    // the end puts it last). Nothing happens for a drop onto an event-counter row of cxPodsOg.
    // True when the order changed.
    bool PrzeniesWiersz(int lista, int z, int przed);

    QString FolderCfg() const;

    // A value cell: the content style's background and font (the hot-track style's when the
    // cell is selected), the text placed as the shared alignment item says, 2 pixels in from the
    // left or right edge, and a black border.
    // The order a click on heading `kolumna` of "Sumy" sorts by: descending, or ascending when
    // the list is sorted descending by that column already.
    // The height of a periods list row with a text of `dlugosc` characters: (L div 10 - 1) * 10
    // when L div 10 >= 1, else 0, plus 50 for the focused period and 30 for the others.
    static int WysokoscOkresu(int dlugosc, bool fokus);
    static Qt::SortOrder PorzadekSum(int kolumna, int kolumnaSortu, Qt::SortOrder porzadek);

    static void MalujKomorkeWartosci(QPainter *p, const QRect &r, const QString &tekst,
                                     bool zaznaczona, const QFont &czcionka);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    velmo::ReportGridView *siatka(int lista) const;
    int pamiecListy(int lista) const;
    std::int32_t idWiersza(int lista, int wiersz) const;
    void pamietajFokus(int lista, int wiersz);
    void ustawMalowanie();
    void malujPierwsza(int lista, QPainter *p, const QStyleOptionViewItem &o,
                       const QModelIndex &i) const;
    void malujWartosc(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const;
    // the result pages: the wheel, the "Sumy" heading sort and the focused row's mark
    void ustawStronyWynikow();
    bool kolkoStronyWynikow(QObject *watched, QEvent *event);
    void malujKomorkeWyniku(int lista, QPainter *p, const QStyleOptionViewItem &o,
                            const QModelIndex &i) const;
    void ustawListeOkresow();
    void wysokosciOkresow();
    bool m_sumyMalejaco = false; // "Sumy" was sorted descending by the pressed heading

    TOQarn_EV_RaportOgRolnictwo *m_okno;
    std::array<int, LiczbaPamieci> m_indeks{-1, -1, -1, -1};
    std::array<std::int32_t, LiczbaPamieci> m_id{};
    std::array<QCheckBox *, 4> m_ps{};
    bool m_ladowanie = true;
};
