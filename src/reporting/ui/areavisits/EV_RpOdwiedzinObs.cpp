/*
 * Shows the window of the area visits report and connects its controls to the report logic in
 * m_raport, which holds the rows, the choices and the settings. A run copies the controls into
 * m_raport, lets it compute and then fills the grid again from its rows. The queued button first
 * orders a download and computes when the queue calls back, while the direct button computes at
 * once. Each change to the rows or columns, such as folding, a note or a moved column, is made in
 * m_raport first and then shown through OdswiezSiatke. Settings are read when the window is shown
 * and written when it is hidden.
 */
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/PasekPostepu.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/ui/common/PolaPrzeliczenia.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// The one window that the command table opens: set by the factory at the end of the file and
// cleared by the destructor.
TOEV_RpOdwiedzinObs *OEV_RpOdwiedzinObs = nullptr;

namespace {

QString iloscWybranych(std::size_t n)
{
    return QStringLiteral("Ilość wybranych: ") + QString::number(n);
}

} // namespace

TOEV_RpOdwiedzinObs::TOEV_RpOdwiedzinObs(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OEV_RpOdwiedzinObs"));
    setWindowTitle(QStringLiteral("Wizyty"));
    resize(1040, 600);
    // The cache is asked first; the vehicle source is the fallback when there is no cache or it
    // answers 0. The result stays 0 when neither knows the vehicle.
    m_raport.SNPojazdu = [](std::int32_t id) {
        std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
        if (sn == 0)
            if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
                sn = p->SN;
        return sn;
    };
    // The order is the reverse of SNPojazdu: the vehicle source first, then the cache. Without a
    // cache the id itself is returned as digits, so a cell still shows something to tell vehicles
    // apart.
    m_raport.NazwaPojazdu = [](std::int32_t id) {
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
            return p->Nazwa;
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    };
    // the wait window, 85 px above the screen's centre; Escape in it or the program's cancel
    // flag stops the run after the vehicle being processed
    m_raport.Czekanie.Pokaz = [](const QString &t, int n) {
        if (!OPasekPostepu)
            return;
        OPasekPostepu->Pokaz(t, n);
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QRect g = s->availableGeometry();
            // move() takes the window's top left corner, so half the width and height are
            // subtracted to centre it. With the centre at x = 960 and a width of 400 the window
            // starts at x = 760.
            OPasekPostepu->move(g.center().x() - OPasekPostepu->width() / 2,
                                g.center().y() - 85 - OPasekPostepu->height() / 2);
        }
    };
    m_raport.Czekanie.Tekst2 = [](const QString &t) {
        if (OPasekPostepu)
            OPasekPostepu->Label2->setText(t);
        // Pending events are handled here so that the new text is painted and a key press reaches
        // the wait window while the computation still occupies the GUI thread.
        QCoreApplication::processEvents();
    };
    m_raport.Czekanie.Krok = [] {
        if (OPasekPostepu)
            OPasekPostepu->Krok(1);
    };
    m_raport.Czekanie.Ukryj = [] {
        if (OPasekPostepu)
            OPasekPostepu->Ukryj();
    };
    // Both flags are cleared because Przerwano joins them with "or": one left set by an earlier
    // run would count as a cancel of the next.
    m_raport.Czekanie.WyczyscPrzerwanie = [] {
        if (OPasekPostepu)
            OPasekPostepu->Przerwano = false;
        if (oglowny)
            oglowny->Przerwij = false;
    };
    m_raport.Czekanie.Przerwano = [] {
        return (OPasekPostepu && OPasekPostepu->Przerwano) || (oglowny && oglowny->Przerwij);
    };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setSpacing(5);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);
    // A read-only line edit that acts as a button: it shows the number of chosen items, and a
    // mouse release on it reaches eventFilter, which opens the picker.
    auto pole = [this](const char *nazwa, const char *tekst) {
        auto *e = new QLineEdit(QString::fromUtf8(tekst), this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setReadOnly(true);
        e->setCursor(Qt::PointingHandCursor);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        e->setMinimumWidth(150);
        e->installEventFilter(this);
        return e;
    };
    ePojazd = pole("ePojazd", "Wybierz pojazdy");
    Edit1 = pole("Edit1", "Wybierz obszary");
    gora->addWidget(ePojazd);
    gora->addWidget(Edit1);
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    // The width fits a full date in the widget's own font, with 34 pixels added beside the text.
    for (QWidget *d : {static_cast<QWidget *>(eOdD), static_cast<QWidget *>(eDoD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    gora->addWidget(eOdD);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    gora->addWidget(eDoD);
    auto przycisk = [this, gora](const char *nazwa, const char *tekst, auto slot) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromLatin1(nazwa));
        connect(b, &QPushButton::clicked, this, slot);
        gora->addWidget(b);
        return b;
    };
    przycisk("Button1", "Opcje", &TOEV_RpOdwiedzinObs::Button1Click)->setToolTip(QStringLiteral("Opcje"));
    przycisk("BitBtn2", "Eksport do PDF", &TOEV_RpOdwiedzinObs::BitBtn2Click);
    przycisk("BitBtn3", "Eksport do Excel (CSV)", &TOEV_RpOdwiedzinObs::BitBtn3Click);
    przycisk("BitBtn4", "Wydruk bezpośredni", &TOEV_RpOdwiedzinObs::BitBtn4Click);
    auto *daty = new QPushButton(QStringLiteral("Kopiuj / wstaw przedział dat"), this);
    daty->setObjectName(QStringLiteral("bbKopiujWstawDaty"));
    auto *menuDat = new QMenu(daty);
    menuDat->addAction(QStringLiteral("Kopiuj przedział dat"), this, [this] {
        if (!wolny() || !oglowny)
            return;
        odczytajKontrolki();
        oglowny->SchowekOd = std::floor(m_raport.Od);
        // The copied period covers whole days: the start is cut to midnight and the end becomes
        // the last second of its day. An end of 46000.4 gives 46000 + 1 - 1/86400, which is
        // 23:59:59 of day 46000.
        oglowny->SchowekDo = std::floor(m_raport.Do) + 1.0 - 1.0 / 86400;
        // The clipboard holds a single vehicle, so only the first of the chosen ones is copied; -1
        // stands for none.
        oglowny->SchowekPojazdId = m_raport.WybranePojazdy.empty() ? -1
                                                                   : m_raport.WybranePojazdy.front();
        oglowny->SchowekPojazdTekst = oglowny->SchowekPojazdId > 0
                                              ? m_raport.NazwaPojazdu(oglowny->SchowekPojazdId)
                                              : QString();
        oglowny->SchowekOkresuUstawiony = true;
    });
    menuDat->addAction(QStringLiteral("Wstaw przedział dat"), this, [this] {
        if (!wolny() || !oglowny || !oglowny->SchowekOkresuUstawiony)
            return;
        UstawOkres(oglowny->SchowekOd, oglowny->SchowekDo);
        // Without a copied vehicle the present choice stays; with one, the whole choice is
        // replaced by that vehicle.
        if (oglowny->SchowekPojazdId > 0)
            UstawPojazdy({oglowny->SchowekPojazdId});
    });
    connect(daty, &QPushButton::clicked, this, [this, menuDat] {
        if (wolny())
            menuDat->popup(QCursor::pos());
    });
    gora->addWidget(daty);
    gora->addStretch(1);
    auto box = [this, gora](const char *nazwa, const char *tekst, bool on) {
        auto *b = new QCheckBox(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setChecked(on);
        gora->addWidget(b);
        return b;
    };
    cbSzczeg = box("cbSzczeg", "Szczegóły", false);
    cbKor = box("cbKor", "Korytarze", true);
    cbDPlatne = box("cbDPlatne", "Drogi płatne", true);
    // Connected to clicked and not to toggled: setChecked in showEvent emits no clicked, so
    // restoring the settings does not group the rows again.
    connect(cbSzczeg, &QCheckBox::clicked, this, &TOEV_RpOdwiedzinObs::cbSzczegClick);
    const bool bezCache = oglowny && oglowny->OpcjeZaaw.BrakCacheEV();
    Pola = new TPolaPrzeliczenia(this, bezCache);
    Pola->IgnorujBraki->setVisible(false); // this report computes from whole days only
    Pola->Przelicz->setToolTip(QStringLiteral("Wymusza przeliczenie metadanych"));
    for (QCheckBox *b : {Pola->Przelicz, Pola->Automatycznie, Pola->ZSerwera})
        gora->addWidget(b);
    bSzybko = new QPushButton(QStringLiteral("Wyznacz"), this);
    bSzybko->setObjectName(QStringLiteral("bSzybko"));
    bSzybko->setToolTip(QStringLiteral("Tryb szybkiego pobrania danych z serwera"));
    bSzybko->setDefault(true);
    connect(bSzybko, &QPushButton::clicked, this, &TOEV_RpOdwiedzinObs::bSzybkoClick);
    gora->addWidget(bSzybko);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    connect(bWyznacz, &QPushButton::clicked, this, &TOEV_RpOdwiedzinObs::bWyznaczClick);
    gora->addWidget(bWyznacz);
    // the queued computation is the one shown while the metadata cache is not used; the direct
    // one otherwise
    bSzybko->setVisible(bezCache);
    bSzybko->setEnabled(bezCache);
    bWyznacz->setVisible(!bezCache);

    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    root->addWidget(Ekran, 1);
    // The model is a child of the grid, and the cell function it is given later comes from
    // m_raport. The destructor has to take this into account.
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    Ekran->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->table()->verticalHeader()->setDefaultSectionSize(23);
    QHeaderView *h = Ekran->table()->horizontalHeader();
    h->setSectionsMovable(true);
    connect(h, &QHeaderView::sectionMoved, this, [this, h](int, int z, int na) {
        // the order is the logic's: the view's move is taken back and the columns shown anew
        const QSignalBlocker b(h);
        h->moveSection(na, z);
        if (m_raport.PrzesunKolumne(z, na))
            OdswiezSiatke();
    });
    connect(Ekran->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // The clicked index belongs to the proxy, if there is one, so it is mapped to the model's
        // row before use. The logic counts its data rows from 1, hence the + 1.
        const QModelIndex s = Ekran->proxy() ? Ekran->proxy()->mapToSource(i) : i;
        EkranDblClick(s.row() + 1, s.column());
    });
    // totals on a vertical gradient from their colour at 90 % to the colour, visits flat
    for (int c = 0; c < EV_RpOdwiedzinObs::kLiczbaKolumn; ++c)
        Ekran->setCellPainter(c, [this](QPainter *g, const QStyleOptionViewItem &o,
                                        const QModelIndex &i) {
            const int wiersz = i.row() + 1;
            TKomorkaDruku k;
            m_raport.TekstKomorki(i.column(), wiersz, k);
            // The size is checked before the row is looked up, so a grid row beyond the logic's
            // rows is painted flat and does not index past the end.
            const bool suma = wiersz <= int(m_raport.Wiersze.size())
                              && m_raport.Wiersze[std::size_t(wiersz - 1)]->Rodzaj
                                         != TRekWizyta::Wizyta;
            velmo::TColor tlo = k.Tlo;
            // Selection scales the base colour before the gradient is built, so in a selected
            // total both ends of the gradient start from the scaled colour.
            if (o.state & QStyle::State_Selected)
                tlo = Robocze::SkalujKolor(tlo, 85);
            g->save();
            if (suma) {
                QLinearGradient gr(o.rect.topLeft(), o.rect.bottomLeft());
                gr.setColorAt(0, velmo::toQColor(Robocze::SkalujKolor(tlo, 90)));
                gr.setColorAt(1, velmo::toQColor(tlo));
                g->fillRect(o.rect, gr);
            } else {
                g->fillRect(o.rect, velmo::toQColor(tlo));
            }
            g->setPen(velmo::toQColor(k.Kolor));
            g->setFont(o.font);
            g->drawText(o.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, k.Tekst);
            g->restore();
        });
    // calls a routine that does nothing: shown, but not offered
    Dodajdoautoraportu1 = Ekran->contextMenu()->addAction(QStringLiteral("Dodaj do autoraportów"));
    Dodajdoautoraportu1->setObjectName(QStringLiteral("Dodajdoautoraportu1"));
    Dodajdoautoraportu1->setEnabled(false);

    // The date fields, the grid and its model must exist by now: UstawOkres writes to the fields
    // and OdswiezSiatke fills the model. The column order is read before the grid is filled so
    // that the first display already uses it.
    UstawOkres(PomoceEV::PoczatekTygodnia(), PomoceEV::Teraz());
    m_raport.CzytajKolejnoscKolumn();
    OdswiezSiatke();

    // The picker is a shared dialog, so its mode, filters and choice are all set anew before it
    // opens. An empty result means that it was not accepted, or that nothing was chosen;
    // ePojazdClick treats both alike.
    WybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
        std::vector<std::int32_t> out;
        if (!OWyborPojazdow2)
            return out;
        velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
        d.TrybWyboru = 'W';
        d.PomijanyPojazd = 0;
        d.DozwoloneSN.clear();
        d.WyczyscWybor();
        for (std::int32_t id : obecne) {
            velmo::TRekWybranyPojazd p;
            p.IdPojazdu = id;
            d.Wybrane.push_back(p);
        }
        OWyborPojazdow2->exec();
        if (d.Wynik == 1)
            for (const velmo::TRekWybranyPojazd &p : d.Wybrane)
                out.push_back(p.IdPojazdu);
        return out;
    };
    WybierzObszary = [](const std::vector<std::int32_t> &obecne)
            -> std::optional<std::vector<std::int32_t>> {
        TOWyborObszarow *w = OWyborObszarow();
        TWyborObszarowLogika &l = w->Logika;
        // The old choice is cleared before the present one is put in; the other way round the
        // areas chosen now would be lost.
        l.WyczyscWybrane();
        l.RodzajObszarow = 0;
        w->cbObszar->setChecked(true);
        w->cbStrefa->setChecked(true);
        l.Wybrane = obecne;
        l.Tryb = 'W';
        w->Pokaz();
        // No value means not accepted, which differs from an accepted empty list: Edit1Click would
        // store the latter as the new choice.
        if (l.Wynik <= 0)
            return std::nullopt;
        return l.Wybrane;
    };
    EdytujUwage = [this](const TUwaga &u) {
        return EdytujUwageWiersza(this, EV_RpOdwiedzinObs::kRodzajUwag, u);
    };
}

TOEV_RpOdwiedzinObs::~TOEV_RpOdwiedzinObs()
{
    // m_raport is destroyed right after this body, but the grid and its model, being child widgets
    // and objects, only later in the QWidget destructor. Detaching the model now keeps the grid
    // from asking for cells of a report that is gone.
    Ekran->setModel(nullptr);
    // Only the registered window clears the pointer; destroying another instance leaves it alone.
    if (OEV_RpOdwiedzinObs == this)
        OEV_RpOdwiedzinObs = nullptr;
}

bool TOEV_RpOdwiedzinObs::wolny() const
{
    return bSzybko->isEnabled();
}

void TOEV_RpOdwiedzinObs::ZablokujPrzyciski(bool zajety)
{
    bSzybko->setEnabled(!zajety);
    bWyznacz->setEnabled(!zajety);
    Pola->Przelicz->setEnabled(!zajety);
}

// Copies the controls into the logic before a run, before the dates are copied and before the
// settings are saved. A negative value from a date field leaves that end of the period as it was.
void TOEV_RpOdwiedzinObs::odczytajKontrolki()
{
    const TDateTime od = eOdD->PobierzDate(), doKonca = eDoD->PobierzDate();
    if (od >= 0)
        m_raport.Od = od;
    if (doKonca >= 0)
        m_raport.Do = doKonca;
    m_raport.Szczegoly = cbSzczeg->isChecked();
    m_raport.Korytarze = cbKor->isChecked();
    m_raport.DrogiPlatne = cbDPlatne->isChecked();
}

void TOEV_RpOdwiedzinObs::pokazLiczby()
{
    ePojazd->setText(iloscWybranych(m_raport.WybranePojazdy.size()));
    Edit1->setText(iloscWybranych(m_raport.WybraneObszary.size()));
}

void TOEV_RpOdwiedzinObs::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    m_raport.WybranePojazdy = ids;
    pokazLiczby();
}

// Both the logic and the fields are set, because odczytajKontrolki copies the fields back before a
// run: a period set only in m_raport would be overwritten by the old dates.
void TOEV_RpOdwiedzinObs::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_raport.Od = od;
    m_raport.Do = doKonca;
    eOdD->UstawDate(od);
    eDoD->UstawDate(doKonca);
}

void TOEV_RpOdwiedzinObs::OdswiezSiatke()
{
    // The logic's row count includes the header row, which the model does not count, hence the -
    // 1.
    ModelEkranu->Ustaw(m_raport.LiczbaKolumnSiatki(), m_raport.LiczbaWierszySiatki() - 1,
                       m_raport.FunkcjaKomorki());
    // "Uwagi" takes the free width
    Ekran->fitColumns(m_raport.Kolumny.PozycjaKolumny(EV_RpOdwiedzinObs::kUwagi));
}

// Builds a download task from the chosen vehicles and the period and hands it to the queue. The
// rows are computed later, in PoPobraniu.
void TOEV_RpOdwiedzinObs::bSzybkoClick()
{
    if (!bSzybko->isEnabled())
        return;
    odczytajKontrolki();
    if (glowny::ZezwoleniePrzeliczania())
        Pola->Przelicz->setChecked(true);
    // The buttons are locked before the task is handed over. If the callback came before
    // ZlecPobranie returned, locking afterwards would leave them disabled.
    ZablokujPrzyciski(true);
    std::vector<std::int32_t> sns;
    for (std::int32_t id : m_raport.WybranePojazdy)
        sns.push_back(m_raport.SNPojazdu(id));
    const EV_RaportOgolny::TZadanie z = EV_RpOdwiedzinObs::ZbudujZadanie(
            sns, m_raport.Od, m_raport.Do, Pola->Przelicz->isChecked());
    // The tick has already gone into the task, so it is cleared here and applies to this one order
    // only.
    Pola->Przelicz->setChecked(false);
    // The window can be destroyed while the queue is still working; the guarded pointer is then
    // null and the callback does nothing.
    QPointer<TOEV_RpOdwiedzinObs> self(this);
    auto poPobraniu = [self] {
        if (self)
            self->PoPobraniu();
    };
    // nothing to fetch without a vehicle: the callback's checks tell the user
    if (EV_RaportOgolny::ZlecPobranie(z, this, poPobraniu))
        ++m_liczbaZadan;
}

// Control returns here from the queue: the buttons are released, then the same computation runs as
// for the direct button.
void TOEV_RpOdwiedzinObs::PoPobraniu()
{
    ZablokujPrzyciski(false);
    bWyznaczClick();
}

void TOEV_RpOdwiedzinObs::bWyznaczClick()
{
    odczytajKontrolki();
    const bool policzono = m_raport.bWyznaczClick();
    // The end of the period is written back from the logic, also after a run that gave no result,
    // so the field shows the value the logic holds.
    eDoD->UstawDate(m_raport.Do);
    if (!policzono)
        return;
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, 0, 0);
    // The recalculation options apply to one successful run. A run that returned false has left
    // above, so its ticks stay for the next try.
    EV_RaportOgolny::TPolaWyboru p = Pola->Pola();
    p.Przelicz = p.Automatycznie = p.ZSerwera = false;
    Pola->UstawPola(p);
    OdswiezSiatke();
}

// Groups the existing rows again without a new computation. The other two check boxes have no such
// handler; their state reaches the logic through odczytajKontrolki.
void TOEV_RpOdwiedzinObs::cbSzczegClick()
{
    m_raport.Szczegoly = cbSzczeg->isChecked();
    m_raport.Grupuj();
    OdswiezSiatke();
}

// A total row folds or unfolds whichever column is clicked, while a visit row reacts only in the
// "Uwagi" column. Rows count from 1 and the column is a shown position, so KolumnaNaPozycji
// translates it before the comparison.
void TOEV_RpOdwiedzinObs::EkranDblClick(int wiersz, int kolumna)
{
    if (wiersz < 1 || wiersz > int(m_raport.Wiersze.size()) || kolumna < 0
        || kolumna >= EV_RpOdwiedzinObs::kLiczbaKolumn)
        return;
    const TRekWizyta &w = *m_raport.Wiersze[std::size_t(wiersz - 1)];
    if (w.Rodzaj == TRekWizyta::SumaPojazdu) {
        m_raport.PrzelaczPojazd(wiersz);
    } else if (w.Rodzaj == TRekWizyta::SumaObszaru) {
        m_raport.PrzelaczObszar(wiersz);
    } else if (m_raport.Kolumny.KolumnaNaPozycji(kolumna) == EV_RpOdwiedzinObs::kUwagi
               && EdytujUwage) {
        const auto u = EdytujUwage(TUwaga{w.Uwaga, velmo::TColor(w.KolorTekstuUwagi),
                                          velmo::TColor(w.KolorTlaUwagi)});
        // A cancelled dialog gives no value and skips the save; the message appears only when an
        // accepted note could not be stored.
        if (u && !m_raport.ZapiszUwage(wiersz, u->Tekst, u->Napis, u->Tlo))
            Robocze::Komunikat(QStringLiteral("Nie udało się zapisać uwagi"),
                               QStringLiteral("Uwaga"));
    }
    OdswiezSiatke();
}

void TOEV_RpOdwiedzinObs::ePojazdClick()
{
    if (!wolny() || !WybierzPojazdy)
        return;
    const std::vector<std::int32_t> ids = WybierzPojazdy(m_raport.WybranePojazdy);
    // An empty answer keeps the vehicles chosen before, so this picker cannot clear the choice.
    if (!ids.empty())
        UstawPojazdy(ids);
}

void TOEV_RpOdwiedzinObs::Edit1Click()
{
    if (!wolny() || !WybierzObszary)
        return;
    if (auto w = WybierzObszary(m_raport.WybraneObszary)) {
        // The choice is taken over before it is saved, so after a failed save the message appears
        // but the open window still works with the new areas.
        m_raport.WybraneObszary = *w;
        if (!m_raport.ZapiszWybraneObszary())
            Robocze::Komunikat(QStringLiteral("Nie udało się zapisać wyboru obszarów"),
                               QStringLiteral("Uwaga"));
    }
    pokazLiczby();
}

void TOEV_RpOdwiedzinObs::Button1Click()
{
    if (!wolny())
        return;
    TOEV_RpOdwiedzinObs_Opcje d(this);
    d.exec();
}

void TOEV_RpOdwiedzinObs::BitBtn2Click()
{
    if (ODrukPDF)
        m_raport.EksportPDF(*ODrukPDF);
}

void TOEV_RpOdwiedzinObs::BitBtn3Click()
{
    // The CSV export also goes through ODrukPDF, so without that object neither export button does
    // anything.
    if (ODrukPDF)
        m_raport.EksportCSV(*ODrukPDF);
}

void TOEV_RpOdwiedzinObs::BitBtn4Click()
{
    if (ODrukowanieTekstowe)
        m_raport.Wydruk(*ODrukowanieTekstowe);
}

WynikEksportu TOEV_RpOdwiedzinObs::ZapiszPDF(const QString &sciezka)
{
    return ODrukPDF ? m_raport.ZapiszPDF(sciezka, *ODrukPDF) : WynikEksportu::Blad;
}

WynikEksportu TOEV_RpOdwiedzinObs::ZapiszCSV(const QString &sciezka)
{
    return ODrukPDF ? m_raport.ZapiszCSV(sciezka, *ODrukPDF) : WynikEksportu::Blad;
}

// The release of any mouse button over the two choice fields opens their picker. Returning true
// keeps that release from the line edit; all other events go on as usual.
bool TOEV_RpOdwiedzinObs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ePojazd) {
            ePojazdClick();
            return true;
        }
        if (watched == Edit1) {
            Edit1Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TOEV_RpOdwiedzinObs::ulozPodOknemGlownym()
{
    velmo::placeUnderMainWindow(this);
}

void TOEV_RpOdwiedzinObs::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Reading the settings then would overwrite changes that have not been saved yet.
    if (event->spontaneous())
        return;
    m_raport.CzytajUstawienia();
    cbSzczeg->setChecked(m_raport.Szczegoly);
    cbKor->setChecked(m_raport.Korytarze);
    cbDPlatne->setChecked(m_raport.DrogiPlatne);
    ulozPodOknemGlownym();
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    // The grid is filled after a short delay, when the window has been placed and shown, because
    // fitColumns shares out the width. With this as the context object the timer does nothing if
    // the window is destroyed first.
    QTimer::singleShot(100, this, [this] { OdswiezSiatke(); });
    m_raport.CzytajWybraneObszary();
    pokazLiczby();
}

void TOEV_RpOdwiedzinObs::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising also sends a hide event, but a spontaneous one: the window then stays on the
    // window bar and nothing is saved.
    if (event->spontaneous())
        return;
    // The controls are read first, since the check boxes for corridors and toll roads may have
    // changed after the last run and would otherwise be saved with their old state.
    odczytajKontrolki();
    if (!m_raport.ZapiszUstawienia())
        qWarning("Wizyty: the settings file could not be written");
    velmo::unregisterFromWindowBar(this);
}

namespace velmo {

// Creates the window at the first command and returns the same one afterwards, so a later call's
// owner is not used. Once the window is destroyed its pointer is null, and the next command makes
// a new one.
void registerAreaVisitsReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RpOdwiedzinObs"), [](QWidget *owner) -> QWidget * {
        if (!OEV_RpOdwiedzinObs)
            OEV_RpOdwiedzinObs = new TOEV_RpOdwiedzinObs(owner);
        return OEV_RpOdwiedzinObs;
    });
}

} // namespace velmo
