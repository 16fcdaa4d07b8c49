/*
 * Edits saved routes through a grid and a set of fields, both fed from Logika, which holds the
 * entries. Moving to another row first stores the fields in the entry they belong to, then makes
 * the new row current and loads its fields. Changes made by the window itself run under
 * m_wypelnianie, so that they are not taken for the user's. Edits are written out only by
 * Logika.Zastosuj, and each showing reads the routes again. The report buttons hand the vehicle
 * and period of the selected route to other windows.
 */
#include "fleet/ui/TrasyEdycja.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/common/BazaTras.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the first instance and cleared by that instance's destructor, so it is null whenever no
// such window exists.
TOTrasyEdycja *OTrasyEdycja = nullptr;

using velmo::kolorRGB;

namespace {

QDate trasyOkno_data(TDateTime t)
{
    return velmo::toQDateTime(t).date();
}

QTime trasyOkno_czas(TDateTime t)
{
    return velmo::toQDateTime(t).time();
}

// The reverse of the two functions above: a date editor and a time editor together make one
// moment.
TDateTime trasyOkno_moment(const QDateEdit *d, const QTimeEdit *t)
{
    return velmo::fromQDateTime(QDateTime(d->date(), t->time()));
}

} // namespace

TOTrasyEdycja::TOTrasyEdycja(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TOTrasyEdycja"));
    setWindowTitle(QStringLiteral("Trasy"));
    if (!OTrasyEdycja)
        OTrasyEdycja = this;
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);

    auto *gora = new QHBoxLayout;
    lNazwa = new QLabel(QStringLiteral("Nazwa:"), this);
    eNazwa = new QLineEdit(this);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    // The limit cuts text set by pokazPola as well as typed text.
    eNazwa->setMaxLength(TWpisTrasy::kNazwa);
    auto *strzalki = new QVBoxLayout;
    strzalki->setSpacing(0);
    UpDown1Gora = new QToolButton(this);
    UpDown1Gora->setObjectName(QStringLiteral("UpDown1Gora"));
    UpDown1Gora->setArrowType(Qt::UpArrow);
    UpDown1Dol = new QToolButton(this);
    UpDown1Dol->setObjectName(QStringLiteral("UpDown1Dol"));
    UpDown1Dol->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {UpDown1Gora, UpDown1Dol}) {
        b->setFixedSize(18, 12);
        strzalki->addWidget(b);
    }
    gora->addWidget(lNazwa);
    gora->addWidget(eNazwa, 1);
    gora->addLayout(strzalki);
    lay->addLayout(gora);

    Strony = new QTabWidget(this);
    auto *stronaTrasy = new QWidget(Strony);
    auto *layTrasy = new QVBoxLayout(stronaTrasy);
    layTrasy->setContentsMargins(4, 4, 4, 4);
    Ekran = new velmo::ReportGridView(stronaTrasy);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    // This callback counts the heading as row 0, so its row 3 reads Logika row 2. Row numbers
    // taken from the table view are used as Logika rows without that shift.
    ModelEkranu->Ustaw(TTrasyEdycjaLogika::LiczbaKolumn, 1,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           if (wiersz == 0) {
                               k.Tekst = TTrasyEdycjaLogika::Naglowek(kolumna);
                               return;
                           }
                           k.Tekst = Logika.Tekst(kolumna, wiersz - 1);
                       });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(199, 0, 66), kolorRGB(242, 0, 71));
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    Ekran->applyLayout();
    t->setColumnWidth(0, 190);
    t->setColumnWidth(1, 120);
    t->setColumnWidth(2, 90);
    t->horizontalHeader()->setStretchLastSection(true);
    layTrasy->addWidget(Ekran);
    Strony->addTab(stronaTrasy, QStringLiteral("Trasy"));

    auto *stronaParametry = new QWidget(Strony);
    auto *layP = new QGridLayout(stronaParametry);
    layP->addWidget(new QLabel(QStringLiteral("Okres:"), stronaParametry), 0, 0);
    eOdD = new QDateEdit(stronaParametry);
    eOdT = new QTimeEdit(stronaParametry);
    eDoD = new QDateEdit(stronaParametry);
    eDoT = new QTimeEdit(stronaParametry);
    for (QDateEdit *d : {eOdD, eDoD}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit *e : {eOdT, eDoT})
        e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eOdT->setObjectName(QStringLiteral("eOdT"));
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eDoT->setObjectName(QStringLiteral("eDoT"));
    auto *okres = new QHBoxLayout;
    okres->addWidget(eOdD);
    okres->addWidget(eOdT);
    okres->addWidget(new QLabel(QStringLiteral("-"), stronaParametry));
    okres->addWidget(eDoD);
    okres->addWidget(eDoT);
    okres->addStretch(1);
    layP->addLayout(okres, 0, 1);
    layP->addWidget(new QLabel(QStringLiteral("Opis:"), stronaParametry), 1, 0, Qt::AlignTop);
    Memo1 = new QPlainTextEdit(stronaParametry);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layP->addWidget(Memo1, 1, 1);
    layP->setRowStretch(1, 1);
    Strony->addTab(stronaParametry, QStringLiteral("Parametry"));
    lay->addWidget(Strony, 1);

    Button2 = velmo::dialogButton(QStringLiteral("Szczegóły"), this);
    Button3 = velmo::dialogButton(QStringLiteral("Trasa pojazdu"), this);
    Button4 = velmo::dialogButton(QStringLiteral("Eksploatacja"), this);
    Button5 = velmo::dialogButton(QStringLiteral("Przejazdy"), this);
    Button6 = velmo::dialogButton(QStringLiteral("Statystyki"), this);
    lay->addLayout(velmo::buttonRowLeft({Button2, Button3, Button4, Button5, Button6}));
    Button1 = velmo::dialogButton(QStringLiteral("Usuń"), this);
    bZast = velmo::dialogButton(QStringLiteral("Zastosuj"), this);
    bZamknij = velmo::dialogButton(QStringLiteral("Zamknij"), this);
    auto *dol = velmo::buttonRowLeft({Button1, bZast});
    dol->addStretch(1);
    dol->addWidget(bZamknij);
    lay->addLayout(dol);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Usuń"), this, [this] { Button1Click(); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Szczegóły"), this, [this] { Button2Click(); });
    PopupMenu1->addAction(QStringLiteral("Trasa pojazdu"), this, [this] { Button3Click(); });
    PopupMenu1->addAction(QStringLiteral("Eksploatacja"), this, [this] { Button4Click(); });
    PopupMenu1->addAction(QStringLiteral("Przejazdy"), this, [this] { Button5Click(); });
    PopupMenu1->addAction(QStringLiteral("Statystyki"), this, [this] { Button6Click(); });
    // The point arrives in viewport coordinates, not those of the whole table, so it is mapped
    // through the viewport.
    connect(t, &QWidget::customContextMenuRequested, this,
            [this, t](const QPoint &p) { PopupMenu1->popup(t->viewport()->mapToGlobal(p)); });

    // The view has a selection model only once a model is set, so this must come after setModel.
    // Setting another model later would leave this connection on the old selection model. The flag
    // keeps refills and selections made by the code from running EkranClick.
    connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_wypelnianie)
            EkranClick();
    });
    // the routes sort by a double click on a heading
    t->horizontalHeader()->setSortIndicatorShown(false);
    // The view's own sorting stays off because Logika orders the rows through Kolejnosc.
    t->setSortingEnabled(false);
    connect(t->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int k) { EkranDblClick(k); });
    connect(UpDown1Gora, &QToolButton::clicked, this, [this] { UpDown1Click(true); });
    connect(UpDown1Dol, &QToolButton::clicked, this, [this] { UpDown1Click(false); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(bZast, &QPushButton::clicked, this, [this] { bZastClick(); });
    connect(bZamknij, &QPushButton::clicked, this, [this] { bZamknijClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    // textEdited comes only from the user's typing. The signals connected below also fire when the
    // code sets a value, which is why zmiana checks m_wypelnianie.
    connect(eNazwa, &QLineEdit::textEdited, this, [this] { zmiana(); });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { zmiana(); });
    for (QDateEdit *d : {eOdD, eDoD})
        connect(d, &QDateEdit::dateChanged, this, [this] { zmiana(); });
    for (QTimeEdit *e : {eOdT, eDoT})
        connect(e, &QTimeEdit::timeChanged, this, [this] { zmiana(); });

    Robocze::UstawGradientyFormy(this);
    resize(640, 480);
}

TOTrasyEdycja::~TOTrasyEdycja()
{
    if (OTrasyEdycja == this)
        OTrasyEdycja = nullptr;
}

void TOTrasyEdycja::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reading the routes again then would drop edits not yet applied.
    if (!event->spontaneous())
        FormShow();
}

void TOTrasyEdycja::FormShow()
{
    Logika.Wczytaj();
    pokazWiersze();
    // The selection moves silently here, so EkranClick has to follow to load the fields. With no
    // routes, WybranyWiersz gives -1 for row 0.
    WybierzWiersz(0);
    EkranClick();
}

void TOTrasyEdycja::pokazWiersze()
{
    // A new row count can move the table's current row. Without the flag that would run EkranClick
    // in the middle of the refill. The flag is a plain bool, so guarded sections must not be
    // nested: the inner one would end the guard of the outer one.
    m_wypelnianie = true;
    ModelEkranu->UstawKolumneSortowania(Logika.KolumnaSortowania);
    // The grid keeps at least one row, so 0 routes still give 1. WybranyWiersz refuses that extra
    // row.
    ModelEkranu->UstawLiczbeWierszy(std::max(1, Logika.LiczbaWierszy()));
    ModelEkranu->Odswiez();
    m_wypelnianie = false;
    bZast->setEnabled(Logika.ZastosujAktywny);
}

int TOTrasyEdycja::WybranyWiersz() const
{
    const int r = Ekran->table()->currentIndex().row();
    // Gives -1 when nothing is selected and when the row has no route behind it: with an empty
    // list, row 0 fails the test 0 < 0.
    return r >= 0 && r < Logika.LiczbaWierszy() ? r : -1;
}

void TOTrasyEdycja::WybierzWiersz(int wiersz)
{
    QTableView *t = Ekran->table();
    m_wypelnianie = true;
    // Any column would do, since the table selects whole rows. The caller must load the fields
    // itself when it needs them, because the flag holds EkranClick back.
    t->setCurrentIndex(Ekran->table()->model()->index(wiersz, 1));
    m_wypelnianie = false;
}

const TWpisTrasy *TOTrasyEdycja::wpisWybrany() const
{
    // Passes -1 on when no route is selected. The report handlers test the result for null before
    // they use it.
    return Logika.Wiersz(WybranyWiersz());
}

TTrasyEdycjaLogika::TPola TOTrasyEdycja::pola() const
{
    // The values fill TPola by position, so their order must match its members: name, start, end,
    // description.
    return {eNazwa->text(), trasyOkno_moment(eOdD, eOdT), trasyOkno_moment(eDoD, eDoT),
            Memo1->toPlainText()};
}

void TOTrasyEdycja::pokazPola()
{
    // Setting dates, times and the description fires their change signals. Without the flag,
    // merely selecting a route would mark it as changed and enable bZast.
    m_wypelnianie = true;
    if (Logika.Biezacy >= 0) {
        const TTrasyEdycjaLogika::TPola p = Logika.PolaBiezacego();
        eNazwa->setText(p.Nazwa);
        eOdD->setDate(trasyOkno_data(p.Od));
        eOdT->setTime(trasyOkno_czas(p.Od));
        eDoD->setDate(trasyOkno_data(p.Do));
        eDoT->setTime(trasyOkno_czas(p.Do));
        Memo1->setPlainText(p.Opis);
    } else {
        eNazwa->clear();
        Memo1->clear();
    }
    m_wypelnianie = false;
}

void TOTrasyEdycja::zmiana()
{
    if (m_wypelnianie)
        return;
    // Only marks that something changed. The typed values stay in the controls until EkranClick or
    // EkranDblClick passes them to Logika.
    Logika.ZastosujAktywny = true;
    bZast->setEnabled(true);
}

// The step through which a selection change passes, also called directly to store the fields
// before applying and to load them after a refill.
void TOTrasyEdycja::EkranClick()
{
    // Must come before UstawBiezacy: the fields still belong to the old entry. After typing in one
    // route and clicking another, the reverse order would put the typed text into the newly
    // clicked one.
    if (Logika.Biezacy >= 0)
        Logika.PrzejmijPola(pola());
    Logika.UstawBiezacy(WybranyWiersz());
    pokazPola();
    // The stored fields may have changed texts that the grid shows.
    ModelEkranu->Odswiez();
    bZast->setEnabled(Logika.ZastosujAktywny);
}

void TOTrasyEdycja::EkranDblClick(int kolumna)
{
    // the fields are taken first, so that the entry they show keeps what was typed
    if (Logika.Biezacy >= 0)
        Logika.PrzejmijPola(pola());
    // Biezacy is the number of the entry, not its grid row, and Kolejnosc gives the entry for each
    // row. If sorting yields 2, 0, 1 and entry 0 is current, row 1 gets selected. The fields
    // already show that entry, so they need no reload.
    const int biezacy = Logika.Biezacy;
    Logika.SortujWg(kolumna);
    pokazWiersze();
    // the selection follows the current entry to its new row
    for (int r = 0; r < Logika.LiczbaWierszy(); ++r)
        if (Logika.Kolejnosc[std::size_t(r)] == biezacy)
            WybierzWiersz(r);
}

void TOTrasyEdycja::UpDown1Click(bool wGore)
{
    const int n = Logika.LiczbaWierszy();
    // Without this, std::clamp below would get an upper bound of -1 under a lower bound of 0,
    // which is undefined.
    if (n == 0)
        return;
    // No selection counts as row 0. With 5 routes, up from row 0 stays at 0, down from row 4 stays
    // at 4, and down without a selection goes to 1.
    const int r = std::max(0, WybranyWiersz());
    const int nowy = std::clamp(wGore ? r - 1 : r + 1, 0, n - 1);
    // Set without m_wypelnianie on purpose: the row change must reach EkranClick, which stores the
    // old fields and loads the new ones.
    Ekran->table()->setCurrentIndex(Ekran->table()->model()->index(nowy, 1));
}

void TOTrasyEdycja::bZastClick()
{
    // Brings what is still only in the controls into the current entry, so that Zastosuj writes it
    // too.
    EkranClick();
    if (!Logika.Zastosuj())
        Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku tras: ") + OBazaTras->Plik(),
                           QStringLiteral("Uwaga"));
    // Runs after success and failure alike, and sets bZast from the state Logika is left in.
    pokazWiersze();
}

void TOTrasyEdycja::Button1Click()
{
    if (!Robocze::Potwierdz())
        return;
    // Read before the removal, because the refill can move the table's current row.
    const int wiersz = WybranyWiersz();
    Logika.Usun(wiersz);
    pokazWiersze();
    // the same row number again when the grid still has it
    if (wiersz >= 0 && wiersz < Logika.LiczbaWierszy())
        WybierzWiersz(wiersz);
    // The selection above was made silently, so the fields are loaded here for the row now
    // selected.
    EkranClick();
}

void TOTrasyEdycja::bZamknijClick()
{
    // An enabled bZast stands for changes not yet applied. Refusing the question skips the saving
    // but still closes the window, and the next showing reads the routes again.
    if (bZast->isEnabled() && Robocze::Potwierdz(QStringLiteral("Czy zapisać zmiany?")))
        bZastClick();
    close();
}

void TOTrasyEdycja::Button4Click()
{
    const TWpisTrasy *w = wpisWybrany();
    if (!w)
        return;
    // Made on first use and then kept, so a later call refills the same window.
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny();
    ORaportOgolny->UstawPojazd(w->IdPojazdu);
    ORaportOgolny->UstawOkres(w->Od, w->Do);
    ORaportOgolny->ePojazd()->setText(w->NazwaPojazdu);
    // Puts the cursor at the start, so that a long vehicle name shows its beginning.
    ORaportOgolny->ePojazd()->setCursorPosition(0);
    // Tested after the vehicle and period are handed over: without function 13 the window is
    // prepared, but this call neither shows it nor starts the report.
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    ORaportOgolny->show();
    ORaportOgolny->bWyznaczClick();
}

void TOTrasyEdycja::Button2Click()
{
    const TWpisTrasy *w = wpisWybrany();
    if (!w || !velmo::CzyFunkcjaAktywna(11))
        return;
    EV_RaportOgolny::PokazRaportSzczegolowy(w->IdPojazdu, w->Od, w->Do);
}

void TOTrasyEdycja::Button3Click()
{
    const TWpisTrasy *w = wpisWybrany();
    if (!w || !velmo::CzyFunkcjaAktywna(12))
        return;
    // With GuzikiMapyZew on, the detailed report opens in place of the map, for the same vehicle
    // and period. Without the oglowny object the map is used.
    if (oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew()) {
        EV_RaportOgolny::PokazRaportSzczegolowy(w->IdPojazdu, w->Od, w->Do);
        return;
    }
    EV_RaportOgolny::PokazRaportMapy(w->IdPojazdu, w->Od, w->Do);
}

void TOTrasyEdycja::Button5Click()
{
    const TWpisTrasy *w = wpisWybrany();
    if (!w)
        return;
    if (!OEV_Przejazdy)
        OEV_Przejazdy = new TOEV_Przejazdy();
    // Single-vehicle mode is set before the one vehicle is handed over.
    OEV_Przejazdy->UstawWielePojazdow(false);
    OEV_Przejazdy->UstawPojazd(w->IdPojazdu);
    OEV_Przejazdy->ePojazd()->setText(w->NazwaPojazdu);
    OEV_Przejazdy->UstawOkres(w->Od, w->Do);
    // As in Button4Click, the window is filled before the function is tested, so without function
    // 14 it is only prepared.
    if (!velmo::CzyFunkcjaAktywna(14))
        return;
    OEV_Przejazdy->show();
    OEV_Przejazdy->bWyznaczClick();
}

void TOTrasyEdycja::Button6Click()
{
    const TWpisTrasy *w = wpisWybrany();
    // Tested before the window is made, unlike in Button4Click and Button5Click, so without
    // function 16 nothing is created or changed.
    if (!w || !velmo::CzyFunkcjaAktywna(16))
        return;
    if (!ORaportStatystyczny)
        ORaportStatystyczny = new TOEV_RaportStatystyczny();
    ORaportStatystyczny->UstawOkres(w->Od, w->Do);
    ORaportStatystyczny->show();
    // The period is set before show(), the list with just this vehicle after it; both must be in
    // place before bWyznaczClick.
    ORaportStatystyczny->UstawPojazdy({w->IdPojazdu});
    ORaportStatystyczny->bWyznaczClick();
}

namespace velmo {

void registerSavedRoutesEditorWindow()
{
    registerCommandWindow(QStringLiteral("TOTrasyEdycja"), [](QWidget *owner) -> QWidget * {
        // An existing window is handed out again. Once it is destroyed, its destructor has cleared
        // the pointer and the next call makes a new one, owned by that call's owner.
        if (!OTrasyEdycja)
            OTrasyEdycja = new TOTrasyEdycja(owner);
        return OTrasyEdycja;
    });
}

} // namespace velmo
