/*
 * Runs a pivot-table window: the user picks vehicles and a period, one data source is filled with
 * rows, and the model is rebuilt for the grid and the column chooser. Rows come from daily sums
 * (bSumyDzienneClick, then PoPobraniuSum) or from events (bSzybkoClick, then ObliczZeZdarzen),
 * with a replaceable hook in between that queues the download and calls back. While a path runs,
 * wlaczSterowanie keeps the controls locked, and exports and templates refuse to start. The layout
 * is kept in ustawienia.ini, read at construction and saved on close and destruction.
 */
#include "reporting/ui/pivot/EV_RaportStatystycznyNowy.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/EV_RStatNowy_Pola.h"
#include "reporting/pivot/EV_RStatNowy_Zdarzenia.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotLayout.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/SzablonyOpcjiExt.h"
#include "reporting/ui/pivot/PivotExport.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/PasekPrzeliczenia.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_FakturyTank.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// The one shared window: registerPivotTablesWindow creates it on demand and the destructor sets
// this back to null.
TOEV_RaportStatystycznyNowy *ORaportStatystycznyNowy = nullptr;

using namespace velmo::pivot;

// The order of the steps matters: the fields must exist before a saved layout can arrange them,
// the model needs the finished engine, and the grid and the chooser both need the model.
TOEV_RaportStatystycznyNowy::TOEV_RaportStatystycznyNowy(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OEV_RaportStatystycznyNowy"));
    setWindowTitle(QStringLiteral("Tabele przestawne"));
    resize(1180, 640);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);
    auto *polecenia = new QHBoxLayout;
    polecenia->setSpacing(4);
    root->addLayout(polecenia);

    // "Ignoruj braki" first, then the vehicle box and the period
    m_ignorujBraki = new QCheckBox(QStringLiteral("Ignoruj braki"), this);
    m_ignorujBraki->setObjectName(QStringLiteral("cbIgnorujBraki"));
    m_ignorujBraki->setChecked(EV_RaportOgolny::CzytajIgnorujBraki());
    m_ignorujBraki->hide();

    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazdy"), this);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    m_pojazd->setMinimumWidth(200);
    {
        QFont f = m_pojazd->font();
        f.setBold(true);
        m_pojazd->setFont(f);
    }
    // A line edit has no click signal, so eventFilter watches its mouse releases and the read-only
    // field works as a button.
    m_pojazd->installEventFilter(this);
    gora->addWidget(m_pojazd);
    gora->addSpacing(6);
    m_odD = new TWprowadzDate(this);
    m_odD->setObjectName(QStringLiteral("eOdD"));
    m_doD = new TWprowadzDate(this);
    m_doD->setObjectName(QStringLiteral("eDoD"));
    TWprowadzDate::PowiazOkres(m_odD, nullptr, m_doD, nullptr);
    // The width is measured from a sample date in the field's own font, plus 34 pixels, so it
    // follows the font size.
    for (QWidget *d : {static_cast<QWidget *>(m_odD), static_cast<QWidget *>(m_doD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    gora->addWidget(m_odD);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    gora->addWidget(m_doD);
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), std::floor(PomoceEV::Teraz()));
    m_daty = PrzyciskDatOkresu(
            this, [this] { KopiujPrzedzialClick(); }, [this] { WstawPrzedzialClick(); });
    gora->addWidget(m_daty);
    gora->addSpacing(6);
    m_przelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    m_przelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    m_przelicz->setToolTip(QStringLiteral("Wymusza przeliczenie metadanych na serwerze"));
    gora->addWidget(m_przelicz);
    m_sumyDzienne = new QPushButton(QStringLiteral("Wyznacz"), this);
    m_sumyDzienne->setObjectName(QStringLiteral("bSumyDzienne"));
    m_sumyDzienne->setDefault(true);
    connect(m_sumyDzienne, &QPushButton::clicked, this,
            &TOEV_RaportStatystycznyNowy::bSumyDzienneClick);
    gora->addWidget(m_sumyDzienne);
    // the hidden buttons of the event path; bSzybko's enabled state is the window's "not busy"
    m_szybko = new QPushButton(QStringLiteral("Wyznacz1"), this);
    m_szybko->setObjectName(QStringLiteral("bSzybko"));
    m_szybko->hide();
    connect(m_szybko, &QPushButton::clicked, this, &TOEV_RaportStatystycznyNowy::bSzybkoClick);
    m_wyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    m_wyznacz->setObjectName(QStringLiteral("bWyznacz"));
    m_wyznacz->hide();
    connect(m_wyznacz, &QPushButton::clicked, this, &TOEV_RaportStatystycznyNowy::bWyznaczClick);
    gora->addStretch(1);

    auto przycisk = [this, polecenia](const char *nazwa, const char *tekst, const char *podpowiedz,
                                      auto akcja) {
        // The captions and hints hold Polish letters, so they are read as UTF-8; the object names
        // are plain ASCII.
        auto *b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setToolTip(QString::fromUtf8(podpowiedz));
        connect(b, &QPushButton::clicked, this, akcja);
        polecenia->addWidget(b);
        return b;
    };
    przycisk("Button1", "Kolumny", "Wybierz wyświetlane kolumny",
             &TOEV_RaportStatystycznyNowy::bKolumnyClick);
    przycisk("BitBtn9", "Odczytaj szablon", "Odczytaj szablon opcji",
             &TOEV_RaportStatystycznyNowy::BitBtn9Click);
    przycisk("BitBtn8", "Zapisz szablon", "Zapisz opcje jako szablon",
             &TOEV_RaportStatystycznyNowy::BitBtn8Click);
    polecenia->addSpacing(12);
    przycisk("BitBtn2", "Eksport do PDF", "Eksport do PDF",
             &TOEV_RaportStatystycznyNowy::BitBtn2Click);
    przycisk("BitBtn3", "Eksport do Excel", "Eksport do Excel (CSV)",
             &TOEV_RaportStatystycznyNowy::BitBtn3Click);
    przycisk("BitBtn4", "Wydruk bezpośredni", "Wydruk bezpośredni",
             &TOEV_RaportStatystycznyNowy::BitBtn4Click);
    polecenia->addStretch(1);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(m_strony, 1);

    // the data source bound to the grid, the 49 fields, the settings folder, the layout
    m_zrodlo = std::make_unique<TEVSummaryDataSource>();
    m_silnik = std::make_unique<PivotEngine>();
    // The engine gets a plain pointer while the window keeps ownership. New results are therefore
    // written into this same object, which is emptied and refilled and not replaced.
    m_silnik->setSource(m_zrodlo.get());
    EV_RStatNowy::UtworzPola(*m_silnik);
    m_folder = Robocze::KatalogProgramu() + QStringLiteral("raporty/statystyki_nowe/");
    // ZapiszUstawienia writes nothing when this folder is absent, so it is created up front, with
    // its parent folders.
    QDir().mkpath(m_folder);
    // With no settings file yet, the arrangement made by UtworzPola stays.
    if (QFileInfo::exists(PlikUstawien()))
        loadLayout(*m_silnik, PlikUstawien());

    m_model = new PivotModel(*m_silnik, this);
    m_siatka = new PivotView(m_strony);
    m_siatka->setObjectName(QStringLiteral("StatsPivotGrid"));
    m_siatka->setModel(m_model);
    m_strony->addTab(m_siatka, QStringLiteral("Raport"));
    connect(m_siatka, &PivotView::dataFieldCaptionDoubleClicked, this,
            &TOEV_RaportStatystycznyNowy::SortujWgPola);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    m_szybkiRaport = m_menu->addAction(QStringLiteral("Szybki raport eksploatacji"), this,
                                       &TOEV_RaportStatystycznyNowy::SzybkiRaportEksploatacjiClick);
    m_szybkiRaport->setObjectName(QStringLiteral("Szybkiraporteksploatacji1"));
    m_menu->addAction(QStringLiteral("Dodaj do autoraportów"), this,
                      &TOEV_RaportStatystycznyNowy::DodajDoAutoraportowClick)
            ->setObjectName(QStringLiteral("Dodajdoautoraportw1"));
    connect(m_siatka, &PivotView::contextMenuRequested, this,
            &TOEV_RaportStatystycznyNowy::PokazMenu);
    m_model->rebuild();

    m_wyborPol = new PivotFieldChooser(this);
    // The tool flag makes the chooser a floating window of its own although this window is its
    // parent; it stays hidden until bKolumnyClick.
    m_wyborPol->setWindowFlag(Qt::Tool);
    m_wyborPol->setObjectName(QStringLiteral("StatsPivotGridCustomization"));
    m_wyborPol->setWindowTitle(QStringLiteral("Wybierz wyświetlane kolumny"));
    m_wyborPol->setModel(m_model);
    m_wyborPol->arrangeInThirds();
    m_wyborPol->hide();

    OpcjeROgol.Wczytaj();
    // the event reader and the recalculation panel with its two hooks
    m_odczyt = std::make_unique<TOEV_Odczyt>();
    m_pasek = new TOPasekPrzeliczenia(this);
    // The panel borrows the reader by plain pointer; the window owns it, and ObliczZeZdarzen uses
    // the same one for its cache folder.
    m_pasek->Logika().Odczyt = m_odczyt.get();
    // A finished recalculation returns to the path that asked for it, as told by m_trybSum. The
    // button is enabled first because bSzybkoClick leaves at once while it is disabled, and the
    // box is unticked first because PoPobraniuSum would otherwise start another recalculation.
    m_pasek->Logika().NaKoniec = [this](QObject *) {
        m_szybko->setEnabled(true);
        m_przelicz->setChecked(false);
        if (m_trybSum)
            PoPobraniuSum();
        else
            bSzybkoClick();
    };
    m_pasek->Logika().NaAnuluj = [this](QObject *) {
        // back to idle: nothing computed, the controls usable again
        m_przelicz->setChecked(false);
        wlaczSterowanie(true);
        Zakonczono = true;
    };

    // An empty result, also given when there is no selection dialog, means "no change" to
    // ePojazdClick.
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    // Without a queue the callback runs before this hook returns, so a caller has to finish
    // setting its own state before the call.
    KolejkujSumy = [](const TRekPobrEV &z) {
        if (OEventyToLocalCache)
            OEventyToLocalCache->DodajZadanieSum(false, false, z.Pojazdy, z.DzienOd, z.DzienDo, 0,
                                                 0, 0, z.Przelicz, z.PoZakonczeniu, z.Opis,
                                                 z.Kolejka);
        else if (z.PoZakonczeniu)
            z.PoZakonczeniu(); // no download queue: the cache as it is
    };
    KolejkujZdarzenia = [](const QByteArray &sns, std::int64_t od, std::int64_t doKonca,
                           bool przelicz, std::function<void()> poZakonczeniu) {
        if (OEventyToLocalCache)
            EV_RStatNowy_Zdarzenia::ZlecPobranie(*OEventyToLocalCache, sns, od, doKonca, przelicz,
                                                 std::move(poZakonczeniu));
        else if (poZakonczeniu)
            poZakonczeniu(); // no download queue: the cache as it is
    };
    PokazPodglad = [](QPrintPreviewDialog &d) {
        d.exec();
    };
    // Called with 0 to pick a template for reading and 1 for saving. An empty string tells the
    // caller that the dialog was not confirmed.
    WybierzSzablon = [this](int tryb) {
        TOSzablonyOpcjiExt d(this);
        d.UstawRozszerzenie(QStringLiteral("ini"));
        d.UstawKatalog(QDir(m_folder).absolutePath());
        d.UstawKatalogPredefiniowanych(QStringLiteral("statystyki_nowe"));
        d.Tryb = tryb;
        d.exec();
        return d.Wynik == 1 ? d.PlikWybranegoSzablonu() : QString();
    };
    // The table is local to the call and its records are reached through pointers, so the vehicle
    // number, date and litres are copied into the result before the table goes away.
    Faktury = [](const std::vector<std::int32_t> &sns, TDateTime od, TDateTime doKonca) {
        TOBXML_FakTank tabela;
        tabela.Wczytaj();
        std::vector<Faktura> wynik;
        for (const std::int32_t sn : sns) {
            std::vector<TRekBXML_FakTank *> lista;
            tabela.FakturyPojazduWOkresie(sn, lista, od, doKonca);
            for (const TRekBXML_FakTank *r : lista)
                wynik.push_back({r->SN, r->DATA, LitryFaktury(*r)});
        }
        return wynik;
    };
}

TOEV_RaportStatystycznyNowy::~TOEV_RaportStatystycznyNowy()
{
    ZapiszUstawienia();
    // The views let go of the model first. The engine is a member and dies before the child
    // widgets, which Qt deletes later in the base destructor, so a view still attached could ask
    // the model for data from a destroyed engine.
    m_siatka->setModel(nullptr);
    m_wyborPol->setModel(nullptr);
    // Cleared only when it points here, so that the next opening creates a new window and another
    // instance's pointer is left alone.
    if (ORaportStatystycznyNowy == this)
        ORaportStatystycznyNowy = nullptr;
}

QString TOEV_RaportStatystycznyNowy::PlikUstawien() const
{
    return m_folder + QStringLiteral("ustawienia.ini");
}

void TOEV_RaportStatystycznyNowy::ZapiszUstawienia()
{
    // If the folder has been removed meanwhile, the layout is silently not saved; this also runs
    // in the destructor, where no message is wanted in the way of closing.
    if (QFileInfo(m_folder).isDir())
        saveLayout(*m_silnik, PlikUstawien());
}

void TOEV_RaportStatystycznyNowy::ZapiszUstawieniaDo(const QString &folder)
{
    // The current layout is written to the window's own file first, so the copy carries the
    // arrangement on screen and not the one last saved.
    saveLayout(*m_silnik, PlikUstawien());
    QString cel = folder;
    // Either kind of slash counts as a separator: "D:/kopia" and "D:/kopia/" both lead to
    // "D:/kopia/raporty/statystyki_nowe/ustawienia.ini".
    if (!cel.endsWith(QLatin1Char('/')) && !cel.endsWith(QLatin1Char('\\')))
        cel += QLatin1Char('/');
    cel += QStringLiteral("raporty/statystyki_nowe/");
    QDir().mkpath(cel);
    // The old target is deleted before copying, so an existing file cannot stand in the way of the
    // new one.
    QFile::remove(cel + QStringLiteral("ustawienia.ini"));
    Robocze::KopiujPlik(PlikUstawien(), cel + QStringLiteral("ustawienia.ini"));
}

bool TOEV_RaportStatystycznyNowy::Wolny() const
{
    // The hidden button's state doubles as the busy flag, so it must be switched together with the
    // other controls through wlaczSterowanie.
    return m_szybko->isEnabled();
}

// The fuel invoices of the vehicles over the chosen days, on the first row of each vehicle and
// day; both ways of computing end with them.
void TOEV_RaportStatystycznyNowy::dodajFaktury(const std::vector<std::int32_t> &sns)
{
    std::vector<EV_RStatNowy::TFakturaDnia> faktury;
    // The upper bound is one millisecond before the midnight that ends the last day: for day 46022
    // it is about 46022.99999999, which takes in invoices with a time of day but none from day
    // 46023.
    if (Faktury)
        for (const Faktura &f : Faktury(sns, Od(), Do() + 1 - 1.0 / 86400000))
            faktury.push_back({f.SN, f.Data, f.Litry});
    EV_RStatNowy::RozdzielFaktury(*m_zrodlo, faktury, std::int32_t(Od()), std::int32_t(Do()));
}

std::vector<std::int32_t> TOEV_RaportStatystycznyNowy::numerySN() const
{
    std::vector<std::int32_t> sns;
    // Identifiers without a number (0) are left out, so the result can be shorter than the
    // selection and positions in the two lists need not match. Without the data cache the result
    // is empty.
    for (const std::int32_t id : m_pojazdy) {
        const std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
        if (sn != 0)
            sns.push_back(sn);
    }
    return sns;
}

void TOEV_RaportStatystycznyNowy::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    m_pojazdy = ids;
    // m_wybrane is rebuilt in the order of the identifiers, one entry for each, even when the data
    // cache is absent; the name and TP1 then keep their initial values. ObliczZeZdarzen takes its
    // tasks from this list, while the sums path uses the identifiers.
    m_wybrane.clear();
    for (const std::int32_t id : ids) {
        TWybranyPojazd w;
        w.Id = id;
        if (OCacheDanychB) {
            w.Nazwa = OCacheDanychB->NazwaPojazdu(id).left(40);
            w.TP1 = OCacheDanychB->PojazdTP1(id);
        }
        m_wybrane.push_back(w);
    }
    m_pojazd->setText(QStringLiteral("Ilość wybranych: ") + QString::number(ids.size()));
}

void TOEV_RaportStatystycznyNowy::ePojazdClick()
{
    if (!m_pojazd->isEnabled() || !WybierzPojazdy)
        return;
    const std::vector<std::int32_t> ids = WybierzPojazdy(m_pojazdy);
    // An empty answer keeps the earlier selection, so the user cannot clear the vehicles by
    // cancelling.
    if (!ids.empty())
        UstawPojazdy(ids);
}

void TOEV_RaportStatystycznyNowy::wlaczSterowanie(bool wlaczone)
{
    // m_szybko has to be in this list because Wolny reads its state. The "Przelicz" box is not in
    // it and can still be ticked while a computation runs.
    for (QWidget *w : std::initializer_list<QWidget *>{m_pojazd, m_odD, m_doD, m_daty,
                                                       m_sumyDzienne, m_szybko, m_wyznacz})
        w->setEnabled(wlaczone);
}

void TOEV_RaportStatystycznyNowy::bSumyDzienneClick()
{
    wlaczSterowanie(false);
    const std::vector<std::int32_t> sns = numerySN();
    m_listaSN.clear();
    // Joins the numbers with commas and no leading one, such as "12,15". The list is kept in a
    // member because PoPobraniuSum needs the same vehicles after the download, whatever is
    // selected by then.
    for (const std::int32_t sn : sns)
        m_listaSN += (m_listaSN.isEmpty() ? "" : ",") + QByteArray::number(sn);
    TRekPobrEV z;
    z.Pojazdy = m_listaSN;
    z.Kolejka = 1;
    z.Opis = QStringLiteral("Tabele przestawne");
    // The download starts two days before the period, for example at 45998 for a first day of
    // 46000; PoPobraniuSum still reads back from the first day itself.
    z.DzienOd = std::int32_t(Od()) - 2;
    z.DzienDo = std::int32_t(Do());
    z.Przelicz = m_przelicz->isChecked();
    z.Rodzaj = 3;
    // The download may end after the window has been destroyed; the guarded pointer is then null
    // and the callback does nothing.
    QPointer<TOEV_RaportStatystycznyNowy> ja(this);
    z.PoZakonczeniu = [ja] {
        if (ja)
            ja->PoPobraniuSum();
    };
    // The box is read into the request above and then cleared, and the done flag is lowered, all
    // before queueing: the callback may run inside KolejkujSumy, and a later assignment would
    // overwrite the finished state it leaves.
    m_przelicz->setChecked(false);
    Zakonczono = false;
    KolejkujSumy(z);
}

void TOEV_RaportStatystycznyNowy::PoPobraniuSum()
{
    // The box is cleared when the sums are queued and again when the server job ends, so a tick
    // found here is a new request. m_trybSum then sends the panel's closing hook back to this
    // method.
    if (m_przelicz->isChecked()) {
        m_trybSum = true;
        PrzeliczNaSerwerze();
        return;
    }
    Zakonczono = false;
    if (m_listaSN.isEmpty()) {
        // no vehicles: the previous rows stay
        Zakonczono = true;
        wlaczSterowanie(true);
        return;
    }
    bool przerwano = false;
    try {
        // exactly the chosen days: a cached day after the period is not the report's
        std::vector<TRekSumaDzienna2> sumy;
        TOEventyToLocalCache::WczytajSumyDzienne(m_listaSN, sumy, std::int64_t(Od()),
                                                 std::int64_t(Do()), false, false, false);
        // Emptied only after the sums have been read, so a failure while reading leaves the
        // previous rows in place.
        m_zrodlo->Wyczysc();
        std::size_t krok = 0;
        EV_RStatNowy::DodajWierszeSum(*m_zrodlo, sumy, [&krok] {
            // Every 256th step lets the window repaint. User input is held back, so no click can
            // start another action while the rows are half filled.
            if (++krok % 256 == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Uses the vehicles fixed at the click and not the present selection, and comes before the
        // rebuild so that the invoices are in the grid's figures.
        dodajFaktury(EventyToLocalCache::NumerySN(m_listaSN));
        m_model->rebuild();
    } catch (...) {
        przerwano = true;
        // The source may have been emptied or partly filled by now, so the model is rebuilt from
        // what it holds and does not keep pointing at old rows.
        m_model->rebuild();
    }
    m_przelicz->setChecked(false);
    m_ignorujBraki->setChecked(EV_RaportOgolny::CzytajIgnorujBraki());
    wlaczSterowanie(true);
    Zakonczono = true;
    // The download can end after the window was closed, and a hidden window must not take the
    // focus; after an error it is not brought forward either.
    if (!przerwano && isVisible())
        activateWindow();
}

void TOEV_RaportStatystycznyNowy::PrzeliczNaSerwerze()
{
    QList<std::int32_t> sns;
    for (const std::int32_t sn : numerySN())
        sns.append(sn);
    // The end of the period is passed before its start. The added fraction moves the end to
    // 23:59:59 of the last day, since Do() is the midnight at which that day begins.
    m_pasek->Start(sns, 0, Do() + 86399.0 / 86400.0, Od());
    if (!m_pasek->Logika().Trwa) {
        // the server did not take the job and no hook will come: back to idle
        m_przelicz->setChecked(false);
        wlaczSterowanie(true);
        Zakonczono = true;
    }
}

void TOEV_RaportStatystycznyNowy::bSzybkoClick()
{
    // The panel's closing hook calls this method directly, without a button click, so the disabled
    // state has to be checked here.
    if (!m_szybko->isEnabled())
        return;
    TDateTime ostatni = Do();
    const bool dobry
            = EV_RStatNowy_Zdarzenia::SprawdzOkres(Od(), ostatni, std::floor(PomoceEV::Teraz()));
    // SprawdzOkres may move the last day. The field takes the new day even if the period is then
    // refused, and the calls to Do() further down, here and in ObliczZeZdarzen, read it from the
    // field.
    if (ostatni != Do())
        m_doD->UstawDate(ostatni);
    if (!dobry) {
        Robocze::KomunikatOkna(0, 0, QString::fromUtf8(EV_RStatNowy_Zdarzenia::kNiepoprawnyZakres),
                               QString::fromUtf8(EV_RStatNowy_Zdarzenia::kUwaga));
        return;
    }
    m_listaSN.clear();
    for (const std::int32_t sn : numerySN())
        m_listaSN += (m_listaSN.isEmpty() ? "" : ",") + QByteArray::number(sn);
    wlaczSterowanie(false);
    Zakonczono = false;
    // Read before it is cleared, and cleared before queueing, for the same reason as on the sums
    // path: the callback may run at once.
    const bool przelicz = m_przelicz->isChecked();
    m_przelicz->setChecked(false);
    QPointer<TOEV_RaportStatystycznyNowy> ja(this);
    KolejkujZdarzenia(m_listaSN, std::int64_t(Od()), std::int64_t(Do()), przelicz, [ja] {
        if (ja)
            ja->ObliczZeZdarzen();
    });
}

void TOEV_RaportStatystycznyNowy::bWyznaczClick()
{
    if (!m_wyznacz->isEnabled())
        return;
    // Skips the download and the period check and computes straight from the events already in the
    // cache folder. The controls are unlocked by the cleanup object in ObliczZeZdarzen.
    wlaczSterowanie(false);
    ObliczZeZdarzen();
}

void TOEV_RaportStatystycznyNowy::ObliczZeZdarzen()
{
    namespace Z = EV_RStatNowy_Zdarzenia;
    // From here on a finished server recalculation goes back to the event path.
    m_trybSum = false;
    Zakonczono = false;
    Robocze::KursorCzekaj();
    TOProgressBar *pasek = OProgressBar;
    // whatever the computation comes to: the cursor, the controls, the bar and the done flag
    struct Sprzatanie
    {
        TOEV_RaportStatystycznyNowy *o;
        TOProgressBar *pasek;
        // Runs when the method is left, after the rebuild at its end, so Wolny stays false until
        // the grid shows the new rows. An exception thrown by that rebuild also passes through
        // here.
        ~Sprzatanie()
        {
            Robocze::KursorDomyslny();
            if (pasek)
                pasek->Ukryj();
            o->wlaczSterowanie(true);
            o->Zakonczono = true;
        }
    } sprzatanie{this, pasek};
    try {
        Z::TUstawienia u;
        u.PierwszyDzien = std::int64_t(Od());
        u.OstatniDzien = std::int64_t(Do());
        u.OpcjeROgol = OpcjeROgol.Rekord;
        u.DniSpecjalne = glowny::WczytajDniSpecjalne();
        std::vector<Z::TZadanie> zadania;
        for (const TWybranyPojazd &w : m_wybrane) {
            Z::TZadanie z = Z::PrzygotujZadanie(w.Id, w.TP1, nullptr);
            // A vehicle whose task has no number is skipped, so there may be fewer tasks than
            // chosen vehicles.
            if (z.SN != 0)
                zadania.push_back(std::move(z));
        }
        if (pasek) {
            pasek->UstawLiczbeEtapow(1);
            // The bar gets one step for each task and at least one, so an empty task list still
            // gives it a valid range: 3 tasks make 3 steps, 0 tasks make 1.
            pasek->UstawLiczbeKrokow(std::max<int>(1, int(zadania.size())));
            pasek->UstawOpis(QStringLiteral("Tabele przestawne"));
            pasek->Pokaz();
        }
        const EV_Odczyt::TIndeksCacheE indeks
                = EV_Odczyt::TIndeksCacheE::Wczytaj(m_odczyt->folder());
        // A stop request left over from an earlier run would otherwise end this one at its first
        // check.
        if (oglowny)
            oglowny->Przerwij = false;
        Z::TParametry p;
        p.Watki = Watki;
        p.Przerwij = [] {
            return oglowny && oglowny->Przerwij.load();
        };
        int poprzednie = 0;
        // The callback receives a running total while the bar moves by single steps, so the
        // difference is made up here: totals of 2 and then 5 give two steps and then three.
        p.Postep = [pasek, &poprzednie](int gotowe) {
            if (pasek)
                for (; poprzednie < gotowe; ++poprzednie)
                    pasek->Krok();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        Z::ObliczZeZdarzen(*m_zrodlo, zadania, indeks, u, p);
        dodajFaktury(numerySN());
    } catch (...) {
    }
    // Placed after the try block so that it also runs when the computation failed; the grid then
    // shows the rows that the source really holds.
    m_model->rebuild();
}

void TOEV_RaportStatystycznyNowy::KopiujPrzedzialClick()
{
    if (!oglowny || !Wolny())
        return;
    // The copied period ends at 23:59:59 of the last day, so it covers that day whole.
    oglowny->KopiujOkres({Od(), Do() + 86399.0 / 86400.0, -1, QString()});
}

void TOEV_RaportStatystycznyNowy::WstawPrzedzialClick()
{
    if (!oglowny || !Wolny())
        return;
    // The current period is the starting value, and the fields change only when the call reports a
    // period. UstawOkres then drops the time of day, so an end of 46022.99999 becomes day 46022.
    Toglowny::TOkresSchowka okres{Od(), Do(), -1, QString()};
    if (oglowny->WstawOkres(okres).okres)
        UstawOkres(okres.Od, okres.Do);
}

// --- outputs ----------------------------------------------------------------------------------

QStringList TOEV_RaportStatystycznyNowy::TytulyWydruku() const
{
    return {QStringLiteral("Wygenerowany przez: XML"), QStringLiteral("Tabele przestawne"),
            QStringLiteral("Okres: ") + QString::fromLatin1(Robocze::DataTekst2(Od()))
                    + QLatin1Char('-') + QString::fromLatin1(Robocze::DataTekst2(Do()))};
}


bool TOEV_RaportStatystycznyNowy::BitBtn2Click()
{
    // Returns true only once the file has been written; being busy, cancelling the file dialog and
    // a failed export all give false, and the document is not opened.
    if (!Wolny())
        return false;
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                    QStringLiteral("Pliki pdf (*.pdf)"),
                                                    QStringLiteral("pdf"));
    if (plik.isEmpty())
        return false;
    TOQarn_WydrukExportPDF w;
    w.UstawSiatkePrzestawna(m_siatka, TytulyWydruku());
    if (!w.EksportujPDF(plik))
        return false;
    velmo::ui().openDocument(plik);
    return true;
}

bool TOEV_RaportStatystycznyNowy::BitBtn3Click()
{
    if (!Wolny())
        return false;
    // an XLSX workbook: its content under an ".xls" name makes spreadsheet programs refuse it
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do Excel"),
                                                    QStringLiteral("Pliki xlsx (*.xlsx)"),
                                                    QStringLiteral("xlsx"));
    if (plik.isEmpty())
        return false;
    QString blad;
    // The workbook is made from the engine and not from the grid widget, unlike the PDF and the
    // print preview.
    if (!exportPivotXlsx(*m_silnik, plik, &blad)) {
        velmo::ui().showMessage(QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej "
                                               "nazwie nie jest używany przez inną aplikację"),
                                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
        return false;
    }
    velmo::ui().openDocument(plik);
    return true;
}

QPrintPreviewDialog *TOEV_RaportStatystycznyNowy::UtworzPodglad(QWidget *parent)
{
    // The caller takes over the dialog and has to allow for null, as BitBtn4Click does.
    return TOQarn_WydrukExportPDF::PodgladSiatkiPrzestawnej(m_siatka, TytulyWydruku(), parent);
}

bool TOEV_RaportStatystycznyNowy::BitBtn4Click()
{
    if (!Wolny())
        return false;
    // The dialog is deleted when this method returns. A QObject deleted early leaves its parent's
    // list of children, so giving it this window as parent does not delete it twice.
    std::unique_ptr<QPrintPreviewDialog> d(UtworzPodglad(this));
    if (!d)
        return false;
    if (PokazPodglad)
        PokazPodglad(*d);
    return true;
}

// --- templates --------------------------------------------------------------------------------

void TOEV_RaportStatystycznyNowy::BitBtn9Click()
{
    if (!Wolny() || !WybierzSzablon)
        return;
    const QString plik = WybierzSzablon(0);
    if (plik.isEmpty())
        return;
    // the fields stay; the template arranges them
    loadLayout(*m_silnik, plik);
    // The engine has a new arrangement but the model still has the old one until it is rebuilt.
    m_model->rebuild();
    // The loaded template becomes the window's own layout and is there again at the next start.
    ZapiszUstawienia();
}

void TOEV_RaportStatystycznyNowy::BitBtn8Click()
{
    if (!Wolny() || !WybierzSzablon)
        return;
    const QString plik = WybierzSzablon(1);
    if (plik.isEmpty())
        return;
    // Only the template file is written; the window's own settings file is left as it was.
    if (!saveLayout(*m_silnik, plik))
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać szablonu: ") + plik,
                                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
}

// --- the grid's context menu ------------------------------------------------------------------

void TOEV_RaportStatystycznyNowy::PokazMenu(const QModelIndex &cell, const QPoint &globalPos)
{
    // never over the headers: the captions, the column groups and the row groups
    const QPoint p = m_siatka->viewport()->mapFromGlobal(globalPos);
    // The row headers can span several columns, and together they form the strip on the left where
    // the menu must not open.
    int naglowki = 0;
    for (int c = 0; c < m_siatka->rowHeaderColumns(); ++c)
        naglowki += m_siatka->rowHeaderWidth(c);
    // An invalid cell can mean a header or the empty area beyond the data. With 2 header levels of
    // 20 pixels and row headers of 80 and 60, a point with y below 40 or x below 140 is a header;
    // farther out the menu opens, with the quick report disabled.
    if (!cell.isValid()
        && (p.y() < m_siatka->headerLevels() * m_siatka->lineHeight() || p.x() < naglowki))
        return;
    m_szybkiRaport->setEnabled(cell.isValid());
    m_menu->popup(globalPos);
}

void TOEV_RaportStatystycznyNowy::SzybkiRaportEksploatacjiClick()
{
    const QModelIndex i = m_siatka->currentIndex();
    if (!i.isValid() || !m_silnik->isBuilt())
        return;
    const PivotModel::CellRef c = m_model->cellAt(i);
    // One cell can sum up many source rows, even of several vehicles; the report opens for the
    // vehicle of the first of them.
    const std::vector<int> rekordy = m_silnik->records(c.rowNode, c.columnNode);
    // The records are indexes into the source, so the first one is checked against the present
    // number of rows before it is used.
    if (rekordy.empty() || rekordy.front() >= m_zrodlo->LiczbaWierszy())
        return;
    const std::int32_t sn = m_zrodlo->Wiersz(rekordy.front()).SN;
    if (!OCacheDanychB)
        return;
    const std::int32_t id = OCacheDanychB->IdPojazduZSN(sn);
    // Created on first use and then kept, so later calls only give the same window a new vehicle
    // and period.
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny();
    ORaportOgolny->UstawPojazd(id);
    ORaportOgolny->UstawOkres(Od(), Do() + 86399.0 / 86400.0);
    ORaportOgolny->ePojazd()->setText(OCacheDanychB->NazwaPojazdu(id).left(40));
    // Puts the cursor at the start, so a name too long for the field shows its beginning.
    ORaportOgolny->ePojazd()->setCursorPosition(0);
    // The report window has its vehicle and period by now, but with this function inactive it is
    // neither shown nor computed.
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    ORaportOgolny->show();
    ORaportOgolny->bWyznaczClick();
    ORaportOgolny->OdswiezWidoki();
}

void TOEV_RaportStatystycznyNowy::DodajDoAutoraportowClick()
{
    QList<std::int32_t> sns;
    for (const std::int32_t sn : numerySN())
        sns.append(sn);
    glowny::NowyAutoraportZRaportu(QStringLiteral("Tabele przestawne"), sns);
}

bool TOEV_RaportStatystycznyNowy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        // The release is consumed here; other events of the field go on to it as usual.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOEV_RaportStatystycznyNowy::UstawOkres(TDateTime od, TDateTime doKonca)
{
    // Only whole days are stored, so a period given with a closing time such as 23:59:59 keeps its
    // last day.
    m_odD->UstawDate(std::floor(od));
    m_doD->UstawDate(std::floor(doKonca));
}

TDateTime TOEV_RaportStatystycznyNowy::Od() const
{
    // A whole day number, which callers cast to integers or extend by a fraction of a day; a
    // leftover time of day would shift those bounds.
    return std::floor(m_odD->PobierzDate());
}

TDateTime TOEV_RaportStatystycznyNowy::Do() const
{
    // This is the midnight at which the last day begins, so a caller that needs the whole day adds
    // almost one to it.
    return std::floor(m_doD->PobierzDate());
}

void TOEV_RaportStatystycznyNowy::SortujWgPola(int dataField)
{
    // Reached by double-clicking a data field's caption in the grid; the argument is that field's
    // index.
    m_model->sortRowFieldsBy(dataField);
}

void TOEV_RaportStatystycznyNowy::bKolumnyClick()
{
    if (!Wolny())
        return;
    // The button works as a switch: a second click hides the chooser.
    if (m_wyborPol->isVisible()) {
        m_wyborPol->hide();
        return;
    }
    // at the right edge of the work area, 500 pixels wide, from the window's top down
    const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        const QRect obszar = ekran->availableGeometry();
        // The top stays at least 200 pixels above the bottom of the work area, so the chooser
        // never shrinks to nothing under a low window.
        const int gora = std::clamp(frameGeometry().top(), obszar.top(), obszar.bottom() - 200);
        // QRect's right and bottom are the last pixels inside, hence the added ones. In a 1920 by
        // 1040 area starting at 0,0, a window top of 100 gives x = 1919 - 500 + 1 = 1420 and a
        // height of 1039 - 100 + 1 = 940.
        m_wyborPol->setGeometry(obszar.right() - 500 + 1, gora, 500, obszar.bottom() - gora + 1);
    }
    m_wyborPol->show();
    m_wyborPol->raise();
}

void TOEV_RaportStatystycznyNowy::closeEvent(QCloseEvent *event)
{
    ZapiszUstawienia();
    // The chooser is a separate window and should not outlast the grid that it arranges.
    m_wyborPol->hide();
    QWidget::closeEvent(event);
}

void TOEV_RaportStatystycznyNowy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; placing it again would undo the user's move.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOEV_RaportStatystycznyNowy::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising is spontaneous as well and keeps the entry on the window bar, which matches
    // showEvent not adding it again on restoring.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerPivotTablesWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportStatystycznyNowy"),
                          [](QWidget *owner) -> QWidget * {
                              // The owner matters only when the window is created; later calls
                              // return the existing one, whatever owner they pass.
                              if (!ORaportStatystycznyNowy)
                                  ORaportStatystycznyNowy = new TOEV_RaportStatystycznyNowy(owner);
                              return ORaportStatystycznyNowy;
                          });
}

} // namespace velmo
