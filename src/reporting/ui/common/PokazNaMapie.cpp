/*
 * Shows records in a grid beside a map and keeps the two in step. A derived window hands a source
 * of functions to ustawZrodlo, which feeds the grid; the map asks the same source for its extent
 * and, after each drawing, for the labels. A click in the grid sets the chosen row, which the next
 * overlay drawing reads. Rows are counted from 1, with 0 for no choice, while the source counts
 * records from 0.
 */
#include "reporting/ui/common/PokazNaMapie.h"

#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/TColor.h"
#include "core/ui/RoboczeKontrolki.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "reporting/mainmap/MXGlowneMapaDialogi.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

using velmo::kolorRGB;
using velmo::toQColor;

TOknoPodgladu::TOknoPodgladu(QWidget *parent, int szerokoscListy, int prawyMargines)
    : QDialog(parent)
    , m_szerokoscListy(szerokoscListy)
    , m_prawyMargines(prawyMargines)
    , m_kula(MXGlowneMapaDialogi::ObrazKuli())
{
    setWindowTitle(QStringLiteral("Podgląd"));
    // Qt holds back the resize event of a hidden widget until it is shown, so FormResize does not
    // run here while Ekran, Im1 and Mapa are still null.
    resize(1100, 650);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setFooterEnabled(false);
    Ekran->table()->horizontalHeader()->setFixedHeight(23);
    Ekran->table()->verticalHeader()->setDefaultSectionSize(18);
    Ekran->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->table()->horizontalHeader()->setStretchLastSection(true);
    connect(Ekran->table(), &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The view's index belongs to the proxy, whose row order may differ from the model's, so
        // it is mapped back before the row is used as a record number.
        const QModelIndex s = Ekran->proxy()->mapToSource(i);
        if (s.isValid())
            EkranClick(s.row() + 1);
    });

    Im1 = new QWidget(this);
    Im1->setObjectName(QStringLiteral("Im1"));
    // Qt no longer erases the background before a paint, so whatever paints Im1 must cover all of
    // it.
    Im1->setAttribute(Qt::WA_OpaquePaintEvent);
    Mapa = new TOMapaWektorowa_Mapa(this);
    Mapa->Forma = this;
    Mapa->Pole = Im1;
    Mapa->Logika().PoRysowaniu = [this] { RysujNakladke(); };
    // Without an extent the four bounds are left untouched and the result is 0; otherwise it is
    // the number of records.
    Mapa->Logika().Granice = [this](double &dl1, double &szer1, double &dl2, double &szer2) {
        const auto z = PodgladNaMapie::Zasieg(m_zrodlo);
        if (!z)
            return 0;
        dl1 = z->dl1;
        szer1 = z->szer1;
        dl2 = z->dl2;
        szer2 = z->szer2;
        return m_zrodlo.Liczba;
    };
    // Needs the grid, Im1 and Mapa to exist already, and gives Im1 its size before the map is
    // embedded.
    FormResize();
    Mapa->Osadz();
    Robocze::UstawGradientyFormy(this);
}

// The grid and its model are child widgets and objects, destroyed only after this class's own
// members; the grid lets go of the model before that begins.
TOknoPodgladu::~TOknoPodgladu()
{
    Ekran->setModel(nullptr);
}

// The old choice is dropped, as its row number would point at another record of the new source.
// The columns and cells are read from m_zrodlo because z has been moved from.
void TOknoPodgladu::ustawZrodlo(PodgladNaMapie::TZrodlo z, int wiersze)
{
    m_zrodlo = std::move(z);
    m_wiersz = 0;
    ModelEkranu->Ustaw(m_zrodlo.Kolumny, wiersze, m_zrodlo.Komorka);
    ulozKolumny();
}

void TOknoPodgladu::ulozKolumny()
{
    Ekran->fitColumns(m_zrodlo.Kolumny - 1);
}

void TOknoPodgladu::FormShow()
{
    // the map opens on the first row with a position; a row without one (0, 0) would centre it
    // in the Gulf of Guinea
    if (const int i = PodgladNaMapie::PierwszyZPozycja(m_zrodlo); i >= 0) {
        Ekran->table()->selectRow(i);
        EkranClick(i + 1);
    } else if (m_zrodlo.Liczba > 0) {
        Ekran->table()->selectRow(0);
    }
    Mapa->Logika().OdliczanieRozmiaru = 2;
}

// Runs at each show event, so showing the window again returns the choice to the first record with
// a position.
void TOknoPodgladu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TOknoPodgladu::FormResize()
{
    // At 1100 x 650 with the default list width 340 and margin 1, both parts are 643 high, the map
    // starts at x = 346 and is 753 wide. The lower bound of 50 keeps the sizes positive in a very
    // small window.
    const int h = std::max(50, height() - 7);
    Ekran->setGeometry(3, 3, m_szerokoscListy, h);
    const int x = m_szerokoscListy + 6;
    Im1->setGeometry(x, 3, std::max(50, width() - x - m_prawyMargines), h);
    Mapa->UlozPrzyciski();
    Mapa->Logika().OdliczanieRozmiaru = 2;
}

void TOknoPodgladu::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

void TOknoPodgladu::EkranClick(int wiersz)
{
    // Guards the call to Pozycja, and also covers the filler row of an empty list: with Liczba 0,
    // row 1 is refused and the earlier choice stays.
    if (wiersz < 1 || wiersz > m_zrodlo.Liczba || !m_zrodlo.Pozycja)
        return;
    // Set before any drawing, because the overlay takes the highlighted record from it.
    m_wiersz = wiersz;
    double dl = 0, szer = 0;
    m_zrodlo.Pozycja(wiersz - 1, dl, szer);
    TMapaWektorowa_MapaLogika &m = Mapa->Logika();
    const QPoint pt = m.Mapa().PunktNaPiksel(dl, szer);
    if (PodgladNaMapie::WewnatrzMarginesow(pt, m.Bitmapa.size())) {
        m.Rysuj(false);
        Im1->update();
        Mapa->OdswiezPrzyciski();
        return;
    }
    // A point outside the margins only moves the centre here; the drawing itself is left to the
    // countdown.
    m.SrodekSzer = szer;
    m.SrodekDl = dl;
    m.OdliczaniePaska = 2;
}

// Paints into the map's bitmap and not onto the widget, so the labels share its pixel coordinates.
// Positions are converted at drawing time and therefore follow the current centre and scale.
// Without a bitmap nothing is drawn and the list is empty.
std::vector<int> TOknoPodgladu::RysujNakladke()
{
    TMapaWektorowa_MapaLogika &m = Mapa->Logika();
    if (m.Bitmapa.isNull())
        return {};
    QPainter p(&m.Bitmapa);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPointSize(8);
    p.setFont(f);
    return rysujZnaki(p, m.Bitmapa.size(),
                      [&m](double dl, double szer) { return m.Mapa().PunktNaPiksel(dl, szer); });
}

// Turns the chosen row into a record index; with no choice, 0 becomes -1, which matches no record.
std::vector<int> TOknoPodgladu::rysujZnaki(QPainter &p, QSize bitmapa,
                                           const std::function<QPoint(double, double)> &piksel)
{
    return PodgladNaMapie::RysujEtykiety(p, bitmapa, m_zrodlo, m_wiersz - 1, piksel, m_kula);
}

TOPokazNaMapie::TOPokazNaMapie(QWidget *parent)
    : TOknoPodgladu(parent)
{
    setObjectName(QStringLiteral("OPokazNaMapie"));
}

// A negative count is treated as 0. The grid still gets one data row then, while Liczba stays 0,
// so that row cannot be chosen. The functions are kept for the whole showing, so whatever they
// refer to must live that long.
void TOPokazNaMapie::UstawRekordy(int liczba, std::function<void(int, double &, double &)> pozycja,
                                  std::function<PodgladNaMapie::TEtykieta(int)> etykieta,
                                  TFunkcjaKomorki komorka, int kolumny)
{
    PodgladNaMapie::TZrodlo z;
    z.Liczba = std::max(0, liczba);
    z.Pozycja = std::move(pozycja);
    z.Etykieta = std::move(etykieta);
    z.Komorka = std::move(komorka);
    z.Kolumny = kolumny;
    ustawZrodlo(std::move(z), std::max(1, z.Liczba));
}
