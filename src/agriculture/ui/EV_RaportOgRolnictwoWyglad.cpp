/*
 * Gives the report window its look and the handling of its lists: the placing of the button and
 * check boxes, the painting of cells, the wheel and drag rules, and the saving and loading of
 * layouts. The constructor attaches painters, signal connections and one shared event filter to
 * the grids, so these must exist before it runs. FormShow then styles the window, loads the
 * layouts and places the controls; FormClose saves the layouts. The focused rows of the four
 * "Podsumowanie" lists are mirrored in m_indeks and m_id through currentRowChanged, and the wheel
 * handling reads them from there.
 */
#include "agriculture/ui/EV_RaportOgRolnictwoWyglad.h"
#include "agriculture/ui/EV_RaportOgRolnictwoAkcje.h"

#include "agriculture/ExcLog.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/FunkcjeOkien.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Oglowny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

using RolnWygladOkno = TOQarn_EV_RaportOgRolnictwo;

// The window kind on the main window's window bar.
constexpr int kRolnWygladRodzajOkna = 43;
// Room for the run's check boxes under the vehicle and period row.
constexpr int kRolnWygladWierszPol = 24;
// The mime type of a row dragged within its own list.
const QString kRolnWygladMime = QStringLiteral("application/x-velmo-wiersz-listy");

// The lists the numbers 1..10 of DopasujPasma name, in the window's list order.
constexpr int kRolnWygladLiczbaList = RolnWygladOkno::LiczbaList;

TStylRolniczy rolnWygladStyl(const char *nazwa, const QFont &domyslna)
{
    return Qarn_Funkcje::StylLubDomyslny(nazwa, domyslna);
}

// Asked for at each paint, so a changed alignment takes effect with the next repaint; without
// OQarn_cxDM cells are aligned left and centred vertically.
Qt::Alignment rolnWygladWyrownanie()
{
    return OQarn_cxDM ? OQarn_cxDM->ElementTekstowy(QStringLiteral("PolozenieKomorekWspolne"))
                                .wyrownanie
                      : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

TWygladRaportuRolnictwa::TWygladRaportuRolnictwa(TOQarn_EV_RaportOgRolnictwo *okno)
    : QObject(okno)
    , m_okno(okno)
{
    setObjectName(QStringLiteral("WygladRaportu"));
    // "Wyznacz" and the run's boxes are placed by the window's width (FormResize), under them
    // the row of the boxes
    QList<QWidget *> przyciski{okno->bWyznacz(), okno->cbPominCache(), okno->cbAutoPrzelicz(),
                               okno->cbPrzelicz(), okno->cbIgnorujBraki()};
    for (QWidget *w : przyciski) {
        // isHidden gives the widget's own state even before the window is shown. It is noted here
        // because setParent hides the widget, and setVisible then restores it.
        const bool widoczny = !w->isHidden();
        if (QWidget *rodzic = w->parentWidget(); rodzic && rodzic->layout())
            rodzic->layout()->removeWidget(w);
        w->setParent(okno);
        w->setVisible(widoczny);
    }
    // Index 1 puts the gap directly under the first item of the window's layout. The boxes are
    // outside any layout now, so nothing else would keep room for them.
    if (auto *lay = qobject_cast<QVBoxLayout *>(okno->layout()))
        lay->insertSpacing(1, kRolnWygladWierszPol);

    // the focus memory, the wheel and the drag rules of the "Podsumowanie" lists
    for (int l : {int(RolnWygladOkno::PodsOg), int(RolnWygladOkno::PodsOgWe),
                  int(RolnWygladOkno::SzczegPods), int(RolnWygladOkno::OkrZ)}) {
        velmo::ReportGridView *s = siatka(l);
        if (!s)
            continue;
        QTableView *t = s->table();
        // The memory holds model rows, which stay the same when the view is sorted, and -1 for no
        // row. Qt gives a table a new selection model when its model is exchanged, so such an
        // exchange on this table later would cut the connection.
        connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, l, s](const QModelIndex &biezacy) {
                    pamietajFokus(l, biezacy.isValid() ? s->modelRowAt(biezacy.row()) : -1);
                });
        // The periods list only gets the focus memory; the wheel, drag and context menu rules
        // below are not for it.
        if (l == RolnWygladOkno::OkrZ)
            continue;
        t->viewport()->installEventFilter(this);
        // no context menu on these three lists
        t->setContextMenuPolicy(Qt::NoContextMenu);
        // The details list takes no drops, because PrzeniesWiersz moves rows only in the parameter
        // and input line lists.
        if (l != RolnWygladOkno::SzczegPods)
            t->viewport()->setAcceptDrops(true);
    }
    ustawMalowanie();
    ustawStronyWynikow();
    ustawListeOkresow();
    new Qarn_Funkcje::TDokowanieZBelki(okno);
    TOQarn_cxDM::PrzylaczOkno(this, [this] {
        UstawStyle();
        OdswiezListy();
    });
}

// Numbers outside the window's lists give nullptr instead of a bad cast, so callers can pass a
// computed number such as n - 1 and test only the result.
velmo::ReportGridView *TWygladRaportuRolnictwa::siatka(int lista) const
{
    return lista >= 0 && lista < kRolnWygladLiczbaList
                   ? m_okno->Siatka(RolnWygladOkno::Lista(lista))
                   : nullptr;
}

QString TWygladRaportuRolnictwa::FolderCfg() const
{
    return m_okno->FolderRaportu() + QStringLiteral("/cfg/");
}

// Maps a list to its slot in m_indeks and m_id. The -1 for other lists must be tested before
// indexing, since size_t(-1) would be a huge index.
int TWygladRaportuRolnictwa::pamiecListy(int lista) const
{
    switch (lista) {
    case RolnWygladOkno::PodsOg:
        return PamPodsOg;
    case RolnWygladOkno::PodsOgWe:
        return PamPodsOgWe;
    case RolnWygladOkno::SzczegPods:
        return PamSzczegPods;
    case RolnWygladOkno::OkrZ:
        return PamOkrZ;
    default:
        return -1;
    }
}

// Takes a model row, not a view row. 0 stands for no id and is returned for an unknown list, a
// missing model and a row out of range.
std::int32_t TWygladRaportuRolnictwa::idWiersza(int lista, int wiersz) const
{
    const TModelListy *m = lista >= 0 && lista < kRolnWygladLiczbaList
                                   ? m_okno->Model(RolnWygladOkno::Lista(lista))
                                   : nullptr;
    if (!m || wiersz < 0 || wiersz >= m->rowCount())
        return 0;
    return m->row(wiersz).Numer;
}

void TWygladRaportuRolnictwa::pamietajFokus(int lista, int wiersz)
{
    const int p = pamiecListy(lista);
    if (p < 0)
        return;
    // Index and id are written together, so that both describe the same row; UsunFokus resets them
    // as a pair too.
    m_indeks[size_t(p)] = wiersz;
    m_id[size_t(p)] = wiersz < 0 ? 0 : idWiersza(lista, wiersz);
}

// --- the window's events ---------------------------------------------------------------------

void TWygladRaportuRolnictwa::FormShow()
{
    // the driver's page is a text: neither headings nor bands
    if (velmo::ReportGridView *k = siatka(RolnWygladOkno::DlaKierowcy))
        k->table()->horizontalHeader()->hide();
    // Comes first because it decides which boxes are visible, and FormResize at the end places
    // them by that.
    UstawStyle();
    Qarn_Funkcje::UstawPolozenie(m_okno, Qarn_Funkcje::TPolozenieOkna{});
    velmo::registerOnWindowBar(m_okno, QString(), false, kRolnWygladRodzajOkna);
    WczytajUklad();
    // the "Podsumowanie" lists show their captions in their first cells: no headings
    for (int l : {int(RolnWygladOkno::PodsOg), int(RolnWygladOkno::PodsOgWe),
                  int(RolnWygladOkno::SzczegPods), int(RolnWygladOkno::OkrZ)})
        if (velmo::ReportGridView *s = siatka(l))
            s->table()->horizontalHeader()->hide();
    if (TOQarn_EV_RaportOgRolnictwoAkcje *a = m_okno->Akcje())
        a->WidocznoscKolumn();
    // UstawStyle has placed the boxes once already, but from the button's width before it was
    // fitted; here the button is sized first and the boxes are placed again.
    FormResize();
}

void TWygladRaportuRolnictwa::FormClose()
{
    ZapiszUklad();
    velmo::unregisterFromWindowBar(m_okno);
}

void TWygladRaportuRolnictwa::FormResize()
{
    QPushButton *b = m_okno->bWyznacz();
    const QWidget *wiersz = m_okno->ePojazd()->parentWidget();
    // The button follows the row that holds the vehicle field; 6 and the button's own height stand
    // in when that field has no parent.
    const int gora = wiersz ? wiersz->y() : 6;
    const int wysokosc = wiersz ? wiersz->height() : b->sizeHint().height();
    b->resize(b->sizeHint());
    // Right edge 5 pixels inside the window, centred on the row. With a window 1000 wide, a button
    // of 90 by 24 and a row at y 4 that is 30 high, it goes to x 905 and y 4 + 3 = 7. The max
    // keeps a button taller than the row from rising above it.
    b->move(m_okno->width() - 5 - b->width(), gora + std::max(0, (wysokosc - b->height()) / 2));
    // The button shares the window with laid-out widgets that could otherwise cover it.
    b->raise();
    // In the same example the boxes get x 903, which is 2 pixels left of the button.
    UlozPolaWyboru(m_okno->width() - b->width() - 7);
}

// Only measures the boxes and moves them; their left edges are computed by
// Qarn_ROgRol_Okno::UlozPolaWyboru from the visibility and width of each.
void TWygladRaportuRolnictwa::UlozPolaWyboru(int x)
{
    const std::array<QCheckBox *, 4> pola{m_okno->cbPominCache(), m_okno->cbAutoPrzelicz(),
                                          m_okno->cbPrzelicz(), m_okno->cbIgnorujBraki()};
    std::vector<Qarn_ROgRol_Okno::TPoleWyboru> opis;
    for (QCheckBox *c : pola) {
        // The resize has to precede the width read on the next line. isHidden is used there
        // because isVisible would be false for each box until the window is shown.
        c->resize(c->sizeHint());
        opis.push_back({!c->isHidden(), c->width()});
    }
    const std::vector<int> lewe = Qarn_ROgRol_Okno::UlozPolaWyboru(x, opis);
    const QWidget *wiersz = m_okno->ePojazd()->parentWidget();
    // QRect::bottom is the last pixel inside: a row at y 4 that is 30 high ends at 33, so the
    // boxes start at 36.
    const int y = (wiersz ? wiersz->geometry().bottom() : 30) + 3;
    for (size_t i = 0; i < pola.size(); ++i)
        if (lewe[i] >= 0)
            pola[i]->move(lewe[i], y);
}

void TWygladRaportuRolnictwa::ZapiszUklad()
{
    const QString cfg = FolderCfg();
    const QString log = m_okno->FolderRaportu() + QStringLiteral("/log");
    // A list whose file cannot be written is logged, and the loop goes on with the next one.
    for (const Qarn_ROgRol_Okno::TPlikUkladu &u : Qarn_ROgRol_Okno::PlikiUkladu()) {
        velmo::ReportGridView *s = siatka(u.Lista);
        const QString plik = cfg + QString::fromLatin1(u.Plik);
        if (s && !s->saveLayoutIni(plik, QString::fromLatin1(u.Sekcja)))
            Qarn_ExcLog::ZapiszWyjatek(log, QStringLiteral("Excn.log"),
                                       QStringLiteral("Nie udało się zapisać pliku ") + plik);
    }
    Qarn_ROgRol_Okno::ZapiszFiszkiSum(cfg + QString::fromLatin1(Qarn_ROgRol_Okno::kPlikFiszekSum),
                                      FiszkiSum(), log);
}

void TWygladRaportuRolnictwa::WczytajUklad()
{
    const QString cfg = FolderCfg();
    // a missing file leaves the list as it was designed
    for (const Qarn_ROgRol_Okno::TPlikUkladu &u : Qarn_ROgRol_Okno::PlikiUkladu())
        if (velmo::ReportGridView *s = siatka(u.Lista))
            s->restoreLayoutIni(cfg + QString::fromLatin1(u.Plik), QString::fromLatin1(u.Sekcja));
    // The flag works as a permit: while it is false cbPSObszaryClick returns at once, and true
    // lets it act. It is therefore lowered while the boxes are set and raised afterwards.
    m_ladowanie = false;
    const Qarn_ROgRol_Okno::TFiszkiSum f = Qarn_ROgRol_Okno::WczytajFiszkiSum(
            cfg + QString::fromLatin1(Qarn_ROgRol_Okno::kPlikFiszekSum),
            m_okno->FolderRaportu() + QStringLiteral("/log"));
    // ZbudujFiszkiSum creates the four boxes together, so the first pointer answers for all of
    // them.
    if (m_ps[0]) {
        m_ps[0]->setChecked(f.Obszary);
        m_ps[1]->setChecked(f.Identy);
        m_ps[2]->setChecked(f.Okresy);
        m_ps[3]->setChecked(f.KrajZagr);
    }
    m_ladowanie = true;
    // Comes after the restore, because columns 0 to 3 of "Sumy" follow their boxes and not what
    // the layout file says about them.
    PokazKolumnySum();
    OdswiezListy();
}

void TWygladRaportuRolnictwa::DopasujPasma(int n)
{
    // n counts from 1 while the lists count from 0. DopasujPasma(0) asks for list -1, gets nullptr
    // and does nothing.
    velmo::ReportGridView *s = siatka(n - 1);
    if (!s)
        return;
    // Painting is paused so that the fit and the widening after it show up as one change; each
    // path from here on must reach the matching true.
    s->setUpdatesEnabled(false);
    s->fitColumns(-1);
    // the first cells of the "Podsumowanie" lists keep 18 pixels at their right end for the
    // focused row's arrow, beside the text the fit measured
    if (n - 1 == RolnWygladOkno::PodsOg || n - 1 == RolnWygladOkno::PodsOgWe
        || n - 1 == RolnWygladOkno::SzczegPods) {
        // A first column fitted to 100 pixels becomes 118. malujPierwsza ends its text 18 pixels
        // before the right edge, so without this the longest text would be cut.
        QHeaderView *h = s->table()->horizontalHeader();
        h->resizeSection(0, h->sectionSize(0) + 18);
    }
    // the period column of the daily, periodic and messenger lists gets room for its mark
    if (n == 6 || n == 7 || n == 10) {
        QHeaderView *h = s->table()->horizontalHeader();
        // Takes the column that stands leftmost now, which need not be column 0 once columns have
        // been moved. -1 means there is no column to widen. A width of 80 becomes 95.
        const int pierwsza = h->logicalIndex(0);
        if (pierwsza >= 0)
            h->resizeSection(pierwsza, h->sectionSize(pierwsza) + 15);
    }
    s->setUpdatesEnabled(true);
}

void TWygladRaportuRolnictwa::UstawStyle()
{
    if (OQarn_cxDM)
        OQarn_cxDM->OdswiezWyglad(m_okno->PageControl1());
    // the value cells read the shared alignment item when they are painted: repainting applies it
    for (int l : {int(RolnWygladOkno::PodsOg), int(RolnWygladOkno::PodsOgWe),
                  int(RolnWygladOkno::SzczegPods), int(RolnWygladOkno::ObszaryLista),
                  int(RolnWygladOkno::DzienneLista), int(RolnWygladOkno::Okresowe),
                  int(RolnWygladOkno::Sumy), int(RolnWygladOkno::DlaKierowcy),
                  int(RolnWygladOkno::Komunikator)})
        if (velmo::ReportGridView *s = siatka(l))
            s->table()->viewport()->update();
    // Shown and enabled first and taken away again only if the option asks for it, so a repeated
    // call follows the option's present value. The box is also unticked, so that it does not stay
    // ticked while hidden.
    QCheckBox *zSerwera = m_okno->cbPominCache();
    zSerwera->setEnabled(true);
    zSerwera->setVisible(true);
    if (oglowny && oglowny->OpcjeZaaw.BrakCacheEV()) {
        zSerwera->setChecked(false);
        zSerwera->setEnabled(false);
        zSerwera->setVisible(false);
        m_okno->cbAutoPrzelicz()->setVisible(false);
    }
    // The set of visible boxes may just have changed, so they are placed anew.
    UlozPolaWyboru(m_okno->width() - m_okno->bWyznacz()->width() - 7);
}

// Only requests a repaint; rows, focus and column widths stay as they are.
void TWygladRaportuRolnictwa::OdswiezListy()
{
    for (int l : {int(RolnWygladOkno::PodsOg), int(RolnWygladOkno::PodsOgWe),
                  int(RolnWygladOkno::SzczegPods), int(RolnWygladOkno::OkrZ),
                  int(RolnWygladOkno::ObszaryLista), int(RolnWygladOkno::DzienneLista),
                  int(RolnWygladOkno::Okresowe)})
        if (velmo::ReportGridView *s = siatka(l))
            s->table()->viewport()->update();
}

// --- focused rows ------------------------------------------------------------------------------

void TWygladRaportuRolnictwa::WybierzWiersz(int lista, int i, int &out)
{
    // i is a model row. If it is out of range or not in the view, the method returns without
    // touching out, so the caller's value tells whether a row was chosen.
    velmo::ReportGridView *s = siatka(lista);
    if (!s || !s->model() || i < 0 || i >= s->model()->rowCount())
        return;
    const int widok = s->viewRowOfModelRow(i);
    if (widok < 0)
        return;
    out = i;
    QTableView *t = s->table();
    const QModelIndex idx = t->model()->index(widok, 0);
    t->setCurrentIndex(idx);
    // setCurrentIndex does not emit clicked, so the signal is sent by hand; whatever is connected
    // to a real click on the table then runs as well.
    Q_EMIT t->clicked(idx); // the details follow the row
    t->scrollTo(idx);
}

// Moves the focus like WybierzWiersz but sends no click, so the details are not rebuilt. It takes
// the keyboard focus only when the table is enabled and visible.
void TWygladRaportuRolnictwa::ZaznaczWiersz(int lista, int i, int &out)
{
    velmo::ReportGridView *s = siatka(lista);
    if (!s || !s->model() || i < 0 || i >= s->model()->rowCount())
        return;
    const int widok = s->viewRowOfModelRow(i);
    if (widok < 0)
        return;
    out = i;
    QTableView *t = s->table();
    const QModelIndex idx = t->model()->index(widok, 0);
    t->setCurrentIndex(idx);
    t->scrollTo(idx);
    if (t->isEnabled() && t->isVisible())
        t->setFocus();
}

void TWygladRaportuRolnictwa::UsunFokus(int lista)
{
    if (velmo::ReportGridView *s = siatka(lista)) {
        s->table()->selectionModel()->clearCurrentIndex();
        s->table()->clearSelection();
    }
    // clearCurrentIndex reaches pamietajFokus through currentRowChanged only if a row was current.
    // The reset here also covers a memory that was written without a current row.
    const int p = pamiecListy(lista);
    if (p >= 0) {
        m_indeks[size_t(p)] = -1;
        m_id[size_t(p)] = 0;
    }
}

// Moves model row z in front of row przed, where przed equal to the row count means the end.
// Returns false, with nothing changed, for another list, a bad z, a drop on the row itself or a
// refused target.
bool TWygladRaportuRolnictwa::PrzeniesWiersz(int lista, int z, int przed)
{
    if (lista != RolnWygladOkno::PodsOg && lista != RolnWygladOkno::PodsOgWe)
        return false;
    TModelListy *m = m_okno->Model(RolnWygladOkno::Lista(lista));
    const int n = m ? m->rowCount() : 0;
    if (z < 0 || z >= n || przed == z)
        return false;
    // A row may not be put in front of an event counter, as the counter heads its group. The end
    // position has no row to ask, hence the test przed < n.
    if (lista == RolnWygladOkno::PodsOg && przed < n
        && Qarn_ROgRol_Okno::CzyLicznikZdarzen(idWiersza(lista, przed)))
        return false;
    std::vector<TRekWierszaListy> w = m->rows();
    const TRekWierszaListy r = w[size_t(z)];
    w.erase(w.begin() + z);
    int cel = std::clamp(przed, 0, n);
    // Erasing z shifts the later rows up by one. With rows A B C D E, z = 1 and przed = 4, the
    // target becomes 3 and the result is A C D B E, with B still in front of E.
    if (z < cel)
        --cel;
    w.insert(w.begin() + cel, r);
    m->setRows(std::move(w));
    int out = -1;
    ZaznaczWiersz(lista, cel, out);
    // ZaznaczWiersz triggers the memory only if the current row changes. Stored explicitly, the id
    // belongs to the moved row even when the row number has stayed the same.
    pamietajFokus(lista, cel);
    return true;
}

bool TWygladRaportuRolnictwa::eventFilter(QObject *watched, QEvent *event)
{
    // The result pages share this filter and are tried first. The two groups of lists have no
    // member in common, so a wheel event over a "Podsumowanie" list gets past this line.
    if (event->type() == QEvent::Wheel && kolkoStronyWynikow(watched, event))
        return true;
    int lista = -1;
    for (int l : {int(RolnWygladOkno::PodsOg), int(RolnWygladOkno::PodsOgWe),
                  int(RolnWygladOkno::SzczegPods)})
        if (velmo::ReportGridView *s = siatka(l); s && watched == s->table()->viewport())
            lista = l;
    // Events of the result pages other than the wheel end here and take their normal way.
    if (lista < 0)
        return QObject::eventFilter(watched, event);
    velmo::ReportGridView *s = siatka(lista);
    QTableView *t = s->table();
    switch (event->type()) {
    case QEvent::Wheel: {
        // one row per notch: towards the user down, away up
        const auto *k = static_cast<QWheelEvent *>(event);
        const int krok = k->angleDelta().y() < 0 ? 1 : k->angleDelta().y() > 0 ? -1 : 0;
        const int wierszy = t->model() ? t->model()->rowCount() : 0;
        if (krok != 0 && wierszy > 0) {
            const int teraz = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
            // Without a current row teraz is -1, and either direction leads to row 0: -1 + 1 = 0,
            // and -2 is clamped to 0. On row 4 of five rows a further step down stays at 4.
            const int nowy = std::clamp(teraz + krok, 0, wierszy - 1);
            const QModelIndex idx = t->model()->index(nowy, 0);
            t->setCurrentIndex(idx);
            t->scrollTo(idx);
            if (lista != RolnWygladOkno::SzczegPods) {
                int out = -1;
                // setCurrentIndex above has already updated m_indeks through currentRowChanged, so
                // it holds the model row of the new position. pamiecListy cannot give -1 here,
                // since only the parameter and input line lists get this far.
                WybierzWiersz(lista, m_indeks[size_t(pamiecListy(lista))], out);
            }
        }
        // Consumed even when nothing moved, so that the table does not scroll on its own as well.
        return true;
    }
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseMove: {
        const auto *m = static_cast<QMouseEvent *>(event);
        if (lista == RolnWygladOkno::SzczegPods || !(m->buttons() & Qt::LeftButton))
            break;
        const QModelIndex idx = t->currentIndex();
        if (!idx.isValid())
            break;
        const QRect r = t->visualRect(idx);
        // Only the vertical distance from the middle of the current row counts, so a sideways
        // movement or a small tremor during a click starts no drag.
        if (std::abs(m->position().toPoint().y() - r.center().y())
            < QApplication::startDragDistance())
            break;
        auto *drag = new QDrag(t);
        auto *mime = new QMimeData;
        mime->setData(kRolnWygladMime, t->objectName().toUtf8());
        drag->setMimeData(mime);
        // Returns only after the drop. The move itself has been done by the Drop case below, so
        // the result is not needed.
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the one cast serves both event types.
        auto *d = static_cast<QDragMoveEvent *>(event);
        // only from the list itself, and only over its rows (under the heading line)
        if (lista != RolnWygladOkno::SzczegPods && d->source() == t
            && d->mimeData()->hasFormat(kRolnWygladMime) && d->position().y() >= 0)
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(event);
        if (lista != RolnWygladOkno::SzczegPods && d->source() == t) {
            // The dragged row is the current one, the same row the drag was started from; the mime
            // data carries only the table's name.
            const int z = t->currentIndex().isValid() ? s->modelRowAt(t->currentIndex().row()) : -1;
            const QModelIndex cel = t->indexAt(d->position().toPoint());
            // A drop below the last row hits no index and becomes the row count, which
            // PrzeniesWiersz takes as the end of the list.
            const int przed = cel.isValid() ? s->modelRowAt(cel.row()) : s->model()->rowCount();
            PrzeniesWiersz(lista, z, przed);
        }
        // the view's own move never runs
        d->setDropAction(Qt::IgnoreAction);
        d->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// --- "Sumy" ------------------------------------------------------------------------------------

void TWygladRaportuRolnictwa::ZbudujFiszkiSum(QWidget *strona)
{
    // Without a vertical box layout no boxes are made and m_ps stays unfilled; FiszkiSum,
    // PokazKolumnySum and WczytajUklad test for that.
    auto *lay = qobject_cast<QVBoxLayout *>(strona->layout());
    if (!lay)
        return;
    auto *pasek = new QWidget(strona);
    auto *pl = new QHBoxLayout(pasek);
    pl->setContentsMargins(2, 2, 2, 2);
    const std::array<std::pair<const char *, const char *>, 4> opisy{
            {{"cbPSObszary", "Obszary"},
             {"cbPSIdenty", "Identyfikatory"},
             {"cbPSOkresy", "Okresy"},
             {"cbPSKrajZagr", "Kraj / zagranica"}}};
    for (size_t i = 0; i < opisy.size(); ++i) {
        // The position in m_ps is also the number of the split column that PokazKolumnySum shows
        // or hides, so the order of opisy has to match columns 0 to 3.
        m_ps[i] = new QCheckBox(QString::fromUtf8(opisy[i].second), pasek);
        m_ps[i]->setObjectName(QString::fromLatin1(opisy[i].first));
        pl->addWidget(m_ps[i]);
        // clicked comes only from the user. With toggled, each setChecked in WczytajUklad would
        // call the handler too.
        connect(m_ps[i], &QCheckBox::clicked, this, &TWygladRaportuRolnictwa::cbPSObszaryClick);
    }
    m_ps[0]->setChecked(true);
    pl->addStretch(1);
    lay->insertWidget(0, pasek);
    PokazKolumnySum();
}

Qarn_ROgRol_Okno::TFiszkiSum TWygladRaportuRolnictwa::FiszkiSum() const
{
    if (!m_ps[0])
        return {};
    return {m_ps[0]->isChecked(), m_ps[1]->isChecked(), m_ps[2]->isChecked(), m_ps[3]->isChecked()};
}

void TWygladRaportuRolnictwa::cbPSObszaryClick()
{
    if (!m_ladowanie)
        return;
    // A new run starts only with a vehicle chosen and no run in progress; the columns below follow
    // the boxes in either case.
    if (m_okno->IdPojazdu() >= 0 && !m_okno->Zajety())
        m_okno->bWyznaczClick();
    PokazKolumnySum();
}

void TWygladRaportuRolnictwa::PokazKolumnySum()
{
    velmo::ReportGridView *s = siatka(RolnWygladOkno::Sumy);
    if (!s || !m_ps[0])
        return;
    // the split columns 0..3 ("Obszar", "Identyfikator", "Okres", "Kraj / zagranica") by their
    // boxes
    for (int k = 0; k < 4; ++k)
        s->setColumnHidden(k, !m_ps[size_t(k)]->isChecked());
}

// --- cell drawing ------------------------------------------------------------------------------

void TWygladRaportuRolnictwa::ustawMalowanie()
{
    struct TKolumny
    {
        int lista;
        std::vector<int> wartosci;
    };
    // Column 0 of each list is drawn as a heading by malujPierwsza; the numbers given here are the
    // columns drawn as value cells by malujWartosc.
    const TKolumny listy[] = {{RolnWygladOkno::PodsOg, {1}},
                              {RolnWygladOkno::PodsOgWe, {1, 2, 3, 4}},
                              {RolnWygladOkno::SzczegPods, {1, 2}}};
    for (const TKolumny &k : listy) {
        velmo::ReportGridView *s = siatka(k.lista);
        if (!s)
            continue;
        // The painter outlives this loop, so it captures a copy of the list number and not the
        // reference k.
        const int l = k.lista;
        s->setCellPainter(0, [this, l](QPainter *p, const QStyleOptionViewItem &o,
                                       const QModelIndex &i) { malujPierwsza(l, p, o, i); });
        for (int c : k.wartosci)
            s->setCellPainter(c, [this](QPainter *p, const QStyleOptionViewItem &o,
                                        const QModelIndex &i) { malujWartosc(p, o, i); });
    }
}

void TWygladRaportuRolnictwa::malujPierwsza(int lista, QPainter *p, const QStyleOptionViewItem &o,
                                            const QModelIndex &i) const
{
    velmo::ReportGridView *s = siatka(lista);
    // The index comes from the view while ids are looked up by model row. A missing grid gives -1,
    // for which idWiersza returns 0.
    const int wiersz = s ? s->modelRowAt(i.row()) : -1;
    const QString tekst = i.data(Qt::DisplayRole).toString();
    const QRect r = o.rect;
    p->save();
    if (lista == RolnWygladOkno::PodsOg
        && Qarn_ROgRol_Okno::CzyLicznikZdarzen(idWiersza(lista, wiersz))) {
        // an event counter heads its group: a grey frame round a vertical gradient
        p->fillRect(r, QColor(182, 182, 182));
        // One pixel less at the right and at the bottom lets the grey show there: in a cell of 100
        // by 20 the gradient covers 99 by 19.
        const QRect w = r.adjusted(0, 0, -1, -1);
        QLinearGradient g(w.topLeft(), w.bottomLeft());
        g.setColorAt(0, QColor(239, 247, 248));
        g.setColorAt(1, QColor(136, 207, 211));
        p->fillRect(w, g);
        p->setFont(o.font);
        p->setPen(Qt::black);
        p->drawText(w.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tekst);
        p->restore();
        return;
    }
    // a plain heading cell of the list's look
    QStyleOptionHeader h;
    h.rect = r;
    h.state = QStyle::State_Enabled | QStyle::State_Raised;
    h.position = QStyleOptionHeader::Middle;
    const QWidget *widok = s ? static_cast<QWidget *>(s->table()) : nullptr;
    // The table's own style is used, so that the cell matches a real heading of that table; the
    // application's style serves when there is no grid.
    QStyle *styl = widok ? widok->style() : QApplication::style();
    styl->drawControl(QStyle::CE_HeaderSection, &h, p, widok);
    p->setFont(o.font);
    p->setPen(o.palette.color(QPalette::ButtonText));
    // The text stops 18 pixels before the right edge, clear of the arrow and matching the width
    // DopasujPasma adds.
    p->drawText(r.adjusted(2, 0, -18, 0), Qt::AlignLeft | Qt::AlignVCenter, tekst);
    // the focused row: a red arrow at the cell's right end
    if (s && s->table()->currentIndex().isValid() && s->table()->currentIndex().row() == i.row()) {
        const QRect a(r.right() - 17, r.top(), 12, r.height());
        const int sr = a.center().y();
        // Half the arrow's height is a third of the row's, kept between 2 and 5: a row of 12 gives
        // 4, a row of 30 gives 5, a row of 3 gives 2. The tip then lies at most 9 pixels from
        // a.left(), inside the box of 12.
        const int pol = std::min(5, std::max(2, r.height() / 3));
        const QPoint strzalka[3] = {QPoint(a.left() + 3, sr - pol), QPoint(a.left() + 3, sr + pol),
                                    QPoint(a.left() + 3 + pol + 1, sr)};
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(220, 0, 0));
        p->drawPolygon(strzalka, 3);
    }
    p->restore();
}

void TWygladRaportuRolnictwa::malujWartosc(QPainter *p, const QStyleOptionViewItem &o,
                                           const QModelIndex &i) const
{
    MalujKomorkeWartosci(p, o.rect, i.data(Qt::DisplayRole).toString(),
                         o.state & QStyle::State_Selected, o.font);
}

void TWygladRaportuRolnictwa::MalujKomorkeWartosci(QPainter *p, const QRect &r,
                                                   const QString &tekst, bool zaznaczona,
                                                   const QFont &czcionka)
{
    const TStylRolniczy st
            = rolnWygladStyl(zaznaczona ? "cxWartoscHotTrack" : "cxWartoscContent", czcionka);
    p->save();
    // The style's background is optional, and white fills in for it.
    p->fillRect(r, st.tlo.value_or(QColor(Qt::white)));
    p->setFont(st.czcionka);
    p->setPen(st.tekst);
    p->drawText(r.adjusted(2, 0, -2, 0), int(rolnWygladWyrownanie()), tekst);
    p->setPen(Qt::black);
    p->setBrush(Qt::NoBrush);
    // A rectangle drawn with a pen reaches one pixel past its width and height, so it is shrunk to
    // keep the frame inside the cell.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

// --- the result pages --------------------------------------------------------------------------

namespace {
constexpr int kRolnWygladListyWynikow[] = {RolnWygladOkno::ObszaryLista, RolnWygladOkno::Komunikator,
                                           RolnWygladOkno::DlaKierowcy, RolnWygladOkno::DzienneLista,
                                           RolnWygladOkno::Okresowe, RolnWygladOkno::Sumy};
} // namespace

// Descending comes first and turns to ascending only on the column already sorted that way: (2,
// -1, descending) gives descending, (2, 2, descending) gives ascending, and (2, 2, ascending)
// gives descending again.
Qt::SortOrder TWygladRaportuRolnictwa::PorzadekSum(int kolumna, int kolumnaSortu,
                                                   Qt::SortOrder porzadek)
{
    return kolumna == kolumnaSortu && porzadek == Qt::DescendingOrder ? Qt::AscendingOrder
                                                                      : Qt::DescendingOrder;
}

void TWygladRaportuRolnictwa::ustawStronyWynikow()
{
    for (int l : kRolnWygladListyWynikow)
        if (velmo::ReportGridView *s = siatka(l))
            s->table()->viewport()->installEventFilter(this);
    if (velmo::ReportGridView *s = siatka(RolnWygladOkno::Sumy)) {
        QHeaderView *h = s->table()->horizontalHeader();
        // the order before the press: the header flips its own indicator on the release
        connect(h, &QHeaderView::sectionPressed, this, [this, h](int k) {
            m_sumyMalejaco = h->isSortIndicatorShown() && h->sortIndicatorSection() == k
                             && h->sortIndicatorOrder() == Qt::DescendingOrder;
        });
        connect(h, &QHeaderView::sectionClicked, this, [this, s](int k) {
            // Passes on the state noted at the press. If column 3 was descending then, the call is
            // PorzadekSum(3, 3, descending) and sorts ascending; otherwise -1 matches no column
            // and the sort is descending.
            s->table()->sortByColumn(k, PorzadekSum(k, m_sumyMalejaco ? k : -1,
                                                    Qt::DescendingOrder));
        });
    }
    // every value cell of "Dzienne", "Okresowe" and "Sumy" on white with the red mark of the
    // focused row
    for (int l : {int(RolnWygladOkno::DzienneLista), int(RolnWygladOkno::Okresowe),
                  int(RolnWygladOkno::Sumy)}) {
        velmo::ReportGridView *s = siatka(l);
        const TModelListy *m = m_okno->Model(RolnWygladOkno::Lista(l));
        if (!s || !m)
            continue;
        // Starts at 1, so the first column keeps the grid's normal drawing. The painter is
        // registered under the column's id, which is read from the model and not assumed to equal
        // its position.
        for (int c = 1; c < m->columnCount(); ++c)
            s->setCellPainter(m->columns()[size_t(c)].id,
                              [this, l](QPainter *p, const QStyleOptionViewItem &o,
                                        const QModelIndex &i) { malujKomorkeWyniku(l, p, o, i); });
        // the mark follows the focus
        QTableView *t = s->table();
        // The mark is painted in each value cell of the row, so the whole viewport is repainted
        // and not just the cell that gained or lost the focus.
        connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, t->viewport(),
                [t] { t->viewport()->update(); });
    }
}

// Expects a wheel event, which eventFilter checks before the call and the cast below relies on.
// False means that the viewport belongs to none of the result pages, and eventFilter then tries
// the "Podsumowanie" lists.
bool TWygladRaportuRolnictwa::kolkoStronyWynikow(QObject *watched, QEvent *event)
{
    QTableView *t = nullptr;
    for (int l : kRolnWygladListyWynikow)
        if (velmo::ReportGridView *s = siatka(l); s && s->table()->viewport() == watched)
            t = s->table();
    if (!t)
        return false;
    // one row per notch, the focus kept in view; without a focused row nothing moves; the
    // wheel is never passed on
    const int y = static_cast<QWheelEvent *>(event)->angleDelta().y();
    const QModelIndex c = t->currentIndex();
    if (c.isValid() && y != 0 && t->model()) {
        // A valid current index implies at least one row, so the upper limit cannot be negative.
        // With three rows a step down from row 2 stays at 2.
        const int n = std::clamp(c.row() + (y < 0 ? 1 : -1), 0, t->model()->rowCount() - 1);
        // The column is kept, so a page scrolled sideways does not jump back to its first column.
        const QModelIndex idx = t->model()->index(n, c.column());
        t->setCurrentIndex(idx);
        t->scrollTo(idx);
    }
    return true;
}

void TWygladRaportuRolnictwa::malujKomorkeWyniku(int lista, QPainter *p,
                                                 const QStyleOptionViewItem &o,
                                                 const QModelIndex &i) const
{
    const QRect r = o.rect;
    p->save();
    p->fillRect(r, Qt::white);
    p->setFont(o.font);
    const QVariant pen = i.data(Qt::ForegroundRole);
    // The row's text colour comes from the model; black is used when it gives none that converts
    // to a colour.
    p->setPen(pen.canConvert<QColor>() ? pen.value<QColor>() : QColor(Qt::black));
    p->drawText(r.adjusted(2, 0, -2, 0), int(rolnWygladWyrownanie()), i.data(Qt::DisplayRole).toString());
    p->setPen(QColor(220, 220, 220));
    // Only the bottom and right edges are drawn, so neighbouring cells do not double their lines.
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
    velmo::ReportGridView *s = siatka(lista);
    // Painted last, so the bar of 5 pixels lies on top of any text that reaches that far.
    if (s && s->table()->currentIndex().isValid() && s->table()->currentIndex().row() == i.row())
        p->fillRect(QRect(r.right() - 17, r.top(), 5, r.height()), QColor(255, 0, 0));
    p->restore();
}

// --- the periods list ----------------------------------------------------------------------------

int TWygladRaportuRolnictwa::WysokoscOkresu(int dlugosc, bool fokus)
{
    // Each full ten characters after the first ten add 10 pixels to a base of 30, or 50 for the
    // focused period. Six characters give 30; 25 characters give d = 2 and so 40, or 60 with the
    // focus.
    const int d = dlugosc / 10;
    return (d >= 1 ? (d - 1) * 10 : 0) + (fokus ? 50 : 30);
}

void TWygladRaportuRolnictwa::wysokosciOkresow()
{
    velmo::ReportGridView *s = siatka(RolnWygladOkno::OkrZ);
    if (!s)
        return;
    QTableView *t = s->table();
    const int biezacy = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
    // Goes through the rows of the view, where heights belong. A change of focus alters two rows,
    // the one left and the one entered, and setting them all covers both.
    for (int r = 0; r < t->model()->rowCount(); ++r)
        t->setRowHeight(r, WysokoscOkresu(int(t->model()->index(r, 0).data().toString().size()),
                                          r == biezacy));
}

void TWygladRaportuRolnictwa::ustawListeOkresow()
{
    velmo::ReportGridView *s = siatka(RolnWygladOkno::OkrZ);
    if (!s)
        return;
    QTableView *t = s->table();
    // Keeps the heights from WysokoscOkresu in force: a fixed header is resized neither by the
    // user nor to its contents.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // the header keeps its normal look: no hot or pressed state
    t->horizontalHeader()->setHighlightSections(false);
    // Heights stick to row positions and not to texts, so after a reset, a new order or an
    // insertion they are computed again.
    connect(t->model(), &QAbstractItemModel::modelReset, this, [this] { wysokosciOkresow(); });
    connect(t->model(), &QAbstractItemModel::layoutChanged, this, [this] { wysokosciOkresow(); });
    connect(t->model(), &QAbstractItemModel::rowsInserted, this, [this] { wysokosciOkresow(); });
    connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { wysokosciOkresow(); });
    // "Całość" black on silver, each period in its own colours; the focused period in the font
    // of cxOkzSelected, the others in that of cxOkzNormal; centred and wrapped
    s->setCellPainter(0, [t](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        const QString tekst = i.data(Qt::DisplayRole).toString();
        // The row is recognised by its displayed text, so this literal must equal the text put
        // into the list.
        const bool calosc = tekst == QStringLiteral("Całość");
        const bool fokus = t->currentIndex().isValid() && t->currentIndex().row() == i.row();
        const TStylRolniczy st = rolnWygladStyl(fokus ? "cxOkzSelected" : "cxOkzNormal", o.font);
        const QVariant tlo = i.data(Qt::BackgroundRole);
        const QVariant napis = i.data(Qt::ForegroundRole);
        p->save();
        // "Całość" ignores the model's colours; the other periods use the brush the model gives,
        // with white when there is none.
        p->fillRect(o.rect, calosc ? QColor(192, 192, 192)
                                   : tlo.canConvert<QBrush>() ? tlo.value<QBrush>().color()
                                                              : QColor(Qt::white));
        p->setFont(st.czcionka);
        p->setPen(calosc ? QColor(Qt::black)
                         : napis.canConvert<QBrush>() ? napis.value<QBrush>().color()
                                                      : QColor(Qt::black));
        p->drawText(o.rect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, tekst);
        p->setPen(QColor(160, 160, 160));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->restore();
    });
}
