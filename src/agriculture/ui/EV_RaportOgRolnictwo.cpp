/*
 * Takes a vehicle and a period, has the data fetched, computes the machine operation report and
 * spreads it over pages of lists. bWyznaczClick checks the choice, locks the buttons and queues a
 * request; its completion calls ObliczRaport, which reads the events and fills the result members
 * stage by stage, and wypelnijStrony turns those into list rows near the end. The details panel
 * reads the same members later through callbacks. Function members such as ZlecPobranie and
 * TabelaObszarow carry the outside dependencies, and m_zajety blocks a new request or a change of
 * vehicle meanwhile.
 */
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoSzczegoly.h"
#include "agriculture/ui/EV_RaportOgRolnictwoKomorki.h"

#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/ExcLog.h"
#include "agriculture/Funkcje.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoLokalizacje.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOkno.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoPrzyrzady.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWejscia.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"
#include "agriculture/ui/EV_RaportOgRolnictwoPodsumowanie.h"
#include "agriculture/ui/EV_RaportOgRolnictwoAkcje.h"
#include "agriculture/ui/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWyglad.h"
#include "agriculture/ui/Qarn_WyborPojazdow2.h"
#include "agriculture/ui/Qarn_WyborWyswKolumn.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/common/PolaPrzeliczenia.h"
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/TabeleWspolne.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/TabeleWspolne.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/OGlowneVL.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using RolnOknoModel = TModelListy;

// The columns of a list: caption k shows text k of a row.
std::vector<RolnOknoModel::Column> rolnOknoKolumny(const QStringList &podpisy)
{
    // A column's id, its position and the index of its text in the row are one number k, captured
    // by value for each getter. A row may carry fewer texts than there are columns: with three
    // texts, columns 0 to 2 show them and the getters from 3 on return an empty string.
    std::vector<RolnOknoModel::Column> kolumny;
    for (int k = 0; k < podpisy.size(); ++k) {
        RolnOknoModel::Column c;
        c.spec.id = k;
        c.spec.caption = podpisy[k];
        c.spec.widthHint = k == 0 ? 140 : 90;
        c.raw = [k](const TRekWierszaListy &w) -> QVariant {
            return k < w.Teksty.size() ? QVariant(w.Teksty[k]) : QVariant(QString());
        };
        kolumny.push_back(std::move(c));
    }
    return kolumny;
}

// The position of a caption is also the index of the text shown under it, so the order must match
// the texts that WierszDzienny writes. t14 changes the wording at index 1 and no position.
QStringList rolnOknoPodpisyDzienne(bool t14)
{
    return {QStringLiteral("Dzień"),
            t14 ? QStringLiteral("Czas pracy") : QStringLiteral("Czas jazdy"),
            QStringLiteral("Praca na postoju"), QStringLiteral("Dyspozycyjność"),
            QStringLiteral("Praca: Start"), QStringLiteral("Praca: Stop"),
            QStringLiteral("Jazda dobowa"), QStringLiteral("Dystans"),
            QStringLiteral("Jazda / postój"), QStringLiteral("Motogodziny"),
            QStringLiteral("Licznik początkowy"), QStringLiteral("Licznik końcowy"),
            QStringLiteral("Paliwo początkowe"), QStringLiteral("Paliwo końcowe"),
            QStringLiteral("Zużycie"), QStringLiteral("Średnie zużycie"),
            QStringLiteral("Średni koszt"), QStringLiteral("Zużycie (can)"),
            QStringLiteral("Średnie zużycie (can)"), QStringLiteral("Średni koszt (can)"),
            QStringLiteral("Zatankowano"), QStringLiteral("Ubyło"), QStringLiteral("Tankowania"),
            QStringLiteral("Ubytki"), QStringLiteral("Prędkość maksymalna"),
            QStringLiteral("Prędkość średnia"), QStringLiteral("Przekroczenia prędkości"),
            QStringLiteral("Obroty maksymalne"), QStringLiteral("Przekroczenia obrotów"),
            QStringLiteral("Jakość GPS"), QStringLiteral("Zaniki zasilania"),
            QStringLiteral("Ilość danych"), QStringLiteral("Czas obrotów jałowych"),
            QStringLiteral("Czas obrotów roboczych"), QStringLiteral("Paliwo jałowe (can)"),
            QStringLiteral("Paliwo robocze (can)"), QStringLiteral("Jałowe (can) na godzinę"),
            QStringLiteral("Robocze (can) na godzinę"), QStringLiteral("Paliwo jałowe"),
            QStringLiteral("Paliwo robocze"), QStringLiteral("Jałowe na godzinę"),
            QStringLiteral("Robocze na godzinę"), QStringLiteral("Zużycie na postoju"),
            QStringLiteral("Zużycie na postoju (can)")};
}

// Captions for the rows of WierszOkresowy, bound to them by position as in the daily list; t14
// changes the wording at index 4 alone.
QStringList rolnOknoPodpisyOkresowe(bool t14)
{
    return {QStringLiteral("Okres"), QStringLiteral("Czas"), QStringLiteral("Czas w kraju"),
            QStringLiteral("Czas za granicą"),
            t14 ? QStringLiteral("Czas pracy") : QStringLiteral("Czas jazdy"),
            QStringLiteral("Dystans"), QStringLiteral("Paliwo początkowe"),
            QStringLiteral("Paliwo końcowe"), QStringLiteral("Zużycie"),
            QStringLiteral("Średnie zużycie"), QStringLiteral("Zatankowano"),
            QStringLiteral("Ubyło"), QStringLiteral("Tankowania"), QStringLiteral("Ubytki"),
            QStringLiteral("Prędkość maksymalna"), QStringLiteral("Prędkość średnia"),
            QStringLiteral("Przekroczenia prędkości"), QStringLiteral("Obroty maksymalne"),
            QStringLiteral("Przekroczenia obrotów"), QStringLiteral("Jakość GPS"),
            QStringLiteral("Zaniki zasilania"), QStringLiteral("Zużycie (can)"),
            QStringLiteral("Średnie zużycie (can)")};
}

// The block shared by the sums and the communicator lists, which put their own key columns in
// front. "Ilość" therefore lands at index 4 in the sums list and at index 1 in the communicator
// list.
QStringList rolnOknoPodpisyGrup()
{
    return {QStringLiteral("Ilość"), QStringLiteral("Czas"), QStringLiteral("Czas jazdy"),
            QStringLiteral("Dystans"), QStringLiteral("Zatankowano"), QStringLiteral("Ubyło"),
            QStringLiteral("Tankowania"), QStringLiteral("Ubytki"),
            QStringLiteral("Prędkość maksymalna"), QStringLiteral("Prędkość średnia"),
            QStringLiteral("Przekroczenia prędkości"), QStringLiteral("Obroty maksymalne"),
            QStringLiteral("Przekroczenia obrotów"), QStringLiteral("Zaniki zasilania"),
            QStringLiteral("Zużycie (can)"), QStringLiteral("Średnie zużycie (can)")};
}

} // namespace

TOQarn_EV_RaportOgRolnictwo::TOQarn_EV_RaportOgRolnictwo(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_odczyt(std::make_unique<TOEV_Odczyt>())
{
    setObjectName(QStringLiteral("TOQarn_EV_RaportOgRolnictwo"));
    setWindowTitle(QStringLiteral("Eksploatacja maszyn - raport"));
    resize(1100, 640);

    // the report's folders under the program folder
    Qarn_cxDM::FolderProgramu = velmo::programFolder();
    // filePath adds a separator only where one is needed, so the program folder may come with or
    // without a closing slash. A folder that cannot be created is reported, but the window is
    // still built.
    m_folder = QDir(Qarn_cxDM::FolderProgramu).filePath(QStringLiteral("raporty/Ekspl_Rolnictwo"));
    const QString cfg = m_folder + QStringLiteral("/cfg");
    if (!QDir().mkpath(cfg))
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można utworzyć katalogu: ") + cfg,
                               QStringLiteral("Uwaga"));
    QDir().mkpath(m_folder + QStringLiteral("/log"));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    auto *wybor = new QWidget(this);
    auto *wl = new QHBoxLayout(wybor);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->addWidget(new QLabel(QStringLiteral("Pojazd:"), wybor));
    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazd"), wybor);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setMinimumWidth(230);
    QFont f = m_pojazd->font();
    f.setBold(true);
    m_pojazd->setFont(f);
    // The read-only field serves as a button: eventFilter turns a mouse release on it into the
    // vehicle chooser.
    m_pojazd->installEventFilter(this);
    wl->addWidget(m_pojazd);
    // the paired date and time controls
    m_okres = new TPolaOkresu(wybor, wl);
    m_wyznacz = new QPushButton(QStringLiteral("Wyznacz"), wybor);
    m_wyznacz->setObjectName(QStringLiteral("bWyznacz"));
    wl->addWidget(m_wyznacz);
    m_pola = new TPolaPrzeliczenia(wybor, oglowny && oglowny->OpcjeZaaw.BrakCacheEV());
    m_przelicz = m_pola->Przelicz;
    m_auto = m_pola->Automatycznie;
    m_zSerwera = m_pola->ZSerwera;
    m_ignorujBraki = m_pola->IgnorujBraki;
    for (QCheckBox *c : {m_przelicz, m_auto, m_zSerwera, m_ignorujBraki})
        wl->addWidget(c);
    m_zSerwera->setObjectName(QStringLiteral("cbPominCache"));
    m_zSerwera->setToolTip(QStringLiteral("Pomija pamięć lokalną i pobiera dane bezpośrednio z serwera"));
    m_auto->setObjectName(QStringLiteral("cbAutoPrzelicz"));
    m_auto->setToolTip(QStringLiteral("Automatycznie przelicza brakujące metadane"));
    m_przelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    m_przelicz->setToolTip(QStringLiteral("Wymusza przeliczenie wszystkich metadanych w podanym okresie"));
    // "Ignoruj braki" is not offered by this report
    m_ignorujBraki->setChecked(false);
    m_ignorujBraki->setEnabled(false);
    m_ignorujBraki->hide();
    wl->addStretch(1);
    lay->addWidget(wybor);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    lay->addWidget(m_strony, 1);
    // The grids have to exist before what follows: zbudujSzczegolyPods takes several of them at
    // once, and the looks take the parent of the sums grid for the grouping chips.
    zbudujStrony();
    m_stronaPodsumowania = new TStronaPodsumowaniaRolnictwa(this);
    zbudujSzczegolyPods();
    m_akcje = new TOQarn_EV_RaportOgRolnictwoAkcje(this, lay, 1);

    // the options with their two files in the report's configuration folder
    m_opcje = new TOQarn_EV_ROgol_Opcje(this);
    m_opcje->UstawPliki(cfg + QStringLiteral("/RapRolnictwo_Opcje.cfg"),
                        cfg + QStringLiteral("/RapRolnictwo_Opcje_Obszary.cfg"));

    connect(m_wyznacz, &QPushButton::clicked, this, &TOQarn_EV_RaportOgRolnictwo::bWyznaczClick);

    // the words of the detail texts, the implements table, the column chooser with the 44
    // summary parameters (four of them hidden on the first use), the pages' colours
    PomoceVL::SlownikUtworz(m_slownik);
    PomoceVL::SlownikWczytaj(m_slownik, QStringLiteral("RaportMBMapaSzczeg.txt"));
    m_tabelaPrzyrzadow = std::make_unique<TOQarn_BXML_KompRolnicze>();
    m_wyborKolumn = new TOQarn_WyborWyswKolumn(this);
    m_wyborKolumn->UstawPlik(cfg + u'/', QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg"));
    m_wyborKolumn->FolderLogu = m_folder + QStringLiteral("/log/");
    m_wyborKolumn->Wyczysc();
    QStringList ukryte;
    // Names are tested against the default hidden list in their raw form but registered and
    // collected in converted form, so both lists given to the chooser hold the same spelling. The
    // load comes after all columns are registered.
    for (const QString &n : Qarn_ROgRol_Okno::NazwyParametrow()) {
        m_wyborKolumn->DodajKolumne(Robocze::TekstUI(n));
        if (Qarn_ROgRol_Okno::DomyslnieUkryteParametry().contains(n))
            ukryte << Robocze::TekstUI(n);
    }
    m_wyborKolumn->ZapamietajNazwy();
    m_wyborKolumn->Wczytaj();
    m_wyborKolumn->DomyslnieUkryte(ukryte);
    WczytajKolory();
    // Until this line m_wyglad is null, and the show, close and resize handlers test for that. It
    // is built late because it reads the grids of this window.
    m_wyglad = new TWygladRaportuRolnictwa(this);
    m_wyglad->ZbudujFiszkiSum(m_siatki[Sumy]->parentWidget());
    m_wyglad->UstawStyle();
    // the label and popup-button cells of the lists, the splitters of "Podsumowanie"
    m_komorki = new TKomorkiRaportuRolnictwa(this);

    ZlecPobranie = [this](const EV_RaportOgolny::TZadanie &z, const std::function<void()> &po) {
        EV_RaportOgolny::ZlecPobranie(z, this, po);
    };
    // Clears the earlier choice, runs the chooser modally and returns its result. Without a
    // chooser the answer is 0, which ePojazdClick takes as no change of vehicle.
    WybierzPojazd = []() -> std::int32_t {
        if (!OQarn_WyborPojazdow2)
            return 0;
        velmo::FarmVehiclePicker &d = OQarn_WyborPojazdow2->Dane;
        d.TrybWyboru = 'P';
        d.PomijanyPojazd = 0;
        d.WyczyscWybrane();
        OQarn_WyborPojazdow2->exec();
        return d.Wynik;
    };

    // the fields and the coverage connection of the field work
    m_http = new velmo::HttpConnection(this);
    // The table is loaded at the first call and then kept for the life of the window, which owns
    // it; callers get a pointer they must not delete.
    TabelaObszarow = [this]() -> const TOBXML_Obszary * {
        if (!m_obszary) {
            m_obszary = std::make_unique<TOBXML_Obszary>();
            m_obszary->WczytajZProstokatami();
        }
        return m_obszary.get();
    };
    // A channel is made for each call over the one connection object of the window, so the
    // connection has to outlive the channels in use.
    KanalPokrycia = [this] {
        return Qarn_LiczPokrycie::KanalSerwera(*m_http, m_folder + QStringLiteral("/log/"));
    };

    // Monday of this week from midnight to now, the end time at the end of the day
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()),
               std::floor(PomoceEV::Teraz()) + TPolaOkresu::kKoniecDnia);
    m_strony->setCurrentIndex(0);
}

TOQarn_EV_RaportOgRolnictwo::~TOQarn_EV_RaportOgRolnictwo()
{
    // Clearing the global pointer lets the command registered at the end of the file build a new
    // window next time instead of returning a deleted one. The comparison protects the pointer if
    // it names another instance.
    if (OQarn_EV_RaportOgRolnictwo == this)
        OQarn_EV_RaportOgRolnictwo = nullptr;
    // the lists' signals while they go must not reach the looks, which read this window
    delete m_wyglad;
    // Null again, because the handlers test this pointer and the base class destructor still has
    // the child widgets to remove.
    m_wyglad = nullptr;
}

// Builds the tabs from one table of pages, lists and captions. The order of the pages is the tab
// order, while each list is stored under its Lista value, so the two orders need not agree.
void TOQarn_EV_RaportOgRolnictwo::zbudujStrony()
{
    struct TStrona
    {
        QString Tytul;
        std::vector<std::pair<Lista, QStringList>> Listy;
    };
    QStringList sumy{QStringLiteral("Obszar"), QStringLiteral("Identyfikator"),
                     QStringLiteral("Okres"), QStringLiteral("Kraj / zagranica")};
    sumy << rolnOknoPodpisyGrup();
    QStringList komunikator{QStringLiteral("Stan")};
    komunikator << rolnOknoPodpisyGrup();
    // Each caption makes a column, an empty one included: the driver's list gets seven columns
    // although only the first has a title.
    const std::vector<TStrona> strony{
            {QStringLiteral("Podsumowanie"),
             {{PodsOg, {QStringLiteral("Parametr"), QStringLiteral("Wartość")}},
              {PodsOgWe,
               {QStringLiteral("Wejście"), QStringLiteral("Czas"), QStringLiteral("Ilość"),
                QStringLiteral("Litry"), QStringLiteral("Dystans")}},
              {SzczegPods,
               {QStringLiteral("Czas"), QStringLiteral("Opis"), QStringLiteral("Lokalizacja")}},
              {OkrZ, {QStringLiteral("Okres")}}}},
            {QStringLiteral("Obszary"),
             {{ObszaryLista,
               {QStringLiteral("Pole"), QStringLiteral("Nr"), QStringLiteral("Wejście"),
                QStringLiteral("Wjazd"), QStringLiteral("Wyjazd"), QStringLiteral("Czas pobytu"),
                QStringLiteral("Licznik"), QStringLiteral("Adres")}}}},
            {QStringLiteral("Dzienne"), {{DzienneLista, rolnOknoPodpisyDzienne(false)}}},
            {QStringLiteral("Okresowe"), {{Okresowe, rolnOknoPodpisyOkresowe(false)}}},
            {QStringLiteral("Sumy"), {{Sumy, sumy}}},
            {QStringLiteral("Dla kierowcy"),
             {{DlaKierowcy,
               {QStringLiteral("Opis"), QString(), QString(), QString(), QString(), QString(),
                QString()}}}},
            {QStringLiteral("Komunikator"), {{Komunikator, komunikator}}},
    };
    // Sized before the loop because the entries are written by index and not appended.
    m_modele.assign(LiczbaList, nullptr);
    m_siatki.assign(LiczbaList, nullptr);
    // Indexed by the Lista value, so the names have to stand in the order of that enumeration; a
    // new list needs its name at the matching place.
    static const char *const kNazwy[LiczbaList]
            = {"cxPodsOg",       "cxPodsOgWe", "cxSzczegPods", "cxOkrZ",        "cxObszaryLista",
               "cxDzienneLista", "cxOkresowe", "cxSumy",       "cxDlaKierowcy", "cxKomunikator"};
    for (const TStrona &s : strony) {
        auto *strona = new QWidget(m_strony);
        auto *sl = new QVBoxLayout(strona);
        sl->setContentsMargins(2, 2, 2, 2);
        // The page widget owns both the model and the grid; the two vectors only keep pointers for
        // Model() and Siatka().
        for (const auto &[lista, podpisy] : s.Listy) {
            auto *model = new RolnOknoModel(rolnOknoKolumny(podpisy), strona);
            auto *siatka = new velmo::ReportGridView(strona);
            siatka->setObjectName(QString::fromLatin1(kNazwy[lista]));
            siatka->setModel(model);
            sl->addWidget(siatka, 1);
            m_modele[size_t(lista)] = model;
            m_siatki[size_t(lista)] = siatka;
        }
        m_strony->addTab(strona, s.Tytul);
    }
}

// Connects the details panel to the report through callbacks instead of copies. They run after
// this function has returned, so they read the members as the latest run left them and capture
// nothing local by reference.
void TOQarn_EV_RaportOgRolnictwo::zbudujSzczegolyPods()
{
    m_szczegolyPods = new TOQarn_SzczegolyPods(Siatka(SzczegPods), this);
    TOQarn_SzczegolyPods *p = m_szczegolyPods;
    p->Podlacz(Siatka(PodsOg), Siatka(PodsOgWe), Siatka(OkrZ));
    // Assembled afresh at each call. The pointers lead into members of this window that
    // ObliczRaport clears and refills, so a context is good for immediate use and must not be kept
    // across a run.
    p->Kontekst = [this] {
        const TRekOpcjeRolnictwo &o = m_opcje->Opcje.Rekord;
        Qarn_ROgRol_Szczegoly::TKontekstSzczegolow k;
        k.Wiersze = &m_wiersze.Widoczne;
        k.WszystkieWiersze = &m_wiersze.Wiersze;
        k.Od = Od();
        k.Do = Do();
        k.BrakOFFWe = o.przelacznik(TRekOpcjeRolnictwo::BrakOFFWe);
        k.WejStandardowe = o.rodzajWejsc() == 2;
        k.Faktury = &m_faktury;
        k.KSY11 = OCacheDanychB && m_idPojazdu > 0 ? OCacheDanychB->PojazdKSY11(m_idPojazdu) : 0;
        k.Temperatura1 = m_temperatury[0];
        k.Temperatura2 = m_temperatury[1];
        k.Zdarzenia = &m_odczyt->Zdarzenia;
        k.Progi = &m_progi;
        return k;
    };
    p->WejStandardowe = [this] { return m_opcje->Opcje.Rekord.rodzajWejsc() == 2; };
    // A row is identified by the Numer stored in it and not by its position; -1 answers for a row
    // outside the list, such as no selection.
    p->IdParametru = [this](int r) {
        return r >= 0 && r < Model(PodsOg)->rowCount() ? Model(PodsOg)->row(r).Numer : -1;
    };
    // the input lines as the summary page laid them out: a row's id is the line's position
    // (implement rows under a line have none), its code the page's line code
    p->IdLinii = [this](int r) { return m_stronaPodsumowania->PozycjaLinii(r); };
    // Gives the panel a snapshot of the input lines. The descriptions sit behind a shared_ptr
    // because Linia returns pointers into them, which stay good as long as the function object
    // lives, and the line codes are copied into KodLinii. A later run can thus replace the page's
    // lines without disturbing a snapshot in use.
    p->LinieWejsc = [this] {
        using Qarn_ROgRol_Szczegoly::TLiniaWirtualna;
        const Qarn_ROgRol_Wejscia::TLinieWejsc &l = m_stronaPodsumowania->Linie();
        auto opisy = std::make_shared<std::vector<TLiniaWirtualna>>();
        for (const Qarn_ROgRol_Wejscia::TGTabLinieInRec &e : l.Tablica)
            opisy->push_back({e.NazwaWl, std::uint32_t(e.Bity), std::uint32_t(e.Maska), e.Zapas,
                              e.Rodzaj});
        Qarn_ROgRol_Szczegoly::TSzczegolyPods::TLinieWejsc w;
        w.Standardowe = m_opcje->Opcje.Rekord.rodzajWejsc() == 2;
        w.LiczbaLinii = int(l.Linie.size());
        // Line ids count from 1: id 1 reads element 0, and with three lines id 3 reads element 2.
        // An id of 0 or 4 then gives the code 0.
        w.KodLinii = [kody = l.Linie](int id) {
            return id >= 1 && id <= int(kody.size()) ? int(kody[std::size_t(id - 1)]) : 0;
        };
        // A code above 100 is reduced by 100 before the lookup, so 104 and 4 both name entry 4.
        // Entry 0 is not handed out, and a code past the end gives a null pointer that the caller
        // has to expect.
        w.Linia = [opisy](int kod) -> const TLiniaWirtualna * {
            const int n = kod > 100 ? kod - 100 : kod;
            return n >= 1 && n < int(opisy->size()) ? &(*opisy)[std::size_t(n)] : nullptr;
        };
        return w;
    };
    p->WypelnijDlaOkresu = [this](int okres) { m_stronaPodsumowania->WybierzOkres(okres); };
    // The panel counts from 0 and KodZdarzenia is asked from 1, hence the shift.
    p->KodLicznika = [this](int i) { return m_podsumowanie.KodZdarzenia(i + 1); };
    // Periods count from 1 here, so period 1 is element 0; a number outside the list gives an
    // empty name. The stored name is in code page 1250 and is converted for display.
    p->NazwaOkresu = [this](int k) {
        return k >= 1 && k <= int(m_okresy.size())
                       ? velmo::fromCp1250(m_okresy[size_t(k - 1)]->NazwaGrupy())
                       : QString();
    };
}

TWprowadzDate *TOQarn_EV_RaportOgRolnictwo::eOdD() const { return m_okres->OdD; }
TWprowadzCzas *TOQarn_EV_RaportOgRolnictwo::eOdT() const { return m_okres->OdT; }
TWprowadzDate *TOQarn_EV_RaportOgRolnictwo::eDoD() const { return m_okres->DoD; }
TWprowadzCzas *TOQarn_EV_RaportOgRolnictwo::eDoT() const { return m_okres->DoT; }

void TOQarn_EV_RaportOgRolnictwo::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

TDateTime TOQarn_EV_RaportOgRolnictwo::Od() const
{
    return m_okres->Od();
}

TDateTime TOQarn_EV_RaportOgRolnictwo::Do() const
{
    return m_okres->Do();
}

// Sets the vehicle together with what the report needs to know of it. Anything not positive is
// stored as -1. The type and settings are reset first, so a vehicle unknown to the cache does not
// inherit those of the previous one.
void TOQarn_EV_RaportOgRolnictwo::UstawPojazd(std::int32_t id)
{
    m_idPojazdu = id > 0 ? id : -1;
    QString tekst;
    m_tp1 = 0;
    m_ustawienia = {};
    if (m_idPojazdu > 0) {
        if (OCacheDanychB) {
            tekst = OCacheDanychB->NazwaPojazdu(m_idPojazdu);
            m_tp1 = OCacheDanychB->PojazdTP1(m_idPojazdu);
            m_ustawienia.KSY10Bajt3 = OCacheDanychB->PojazdKSY10Bajt3(m_idPojazdu);
            m_ustawienia.KSY10Bajt1 = OCacheDanychB->PojazdKSY10Bajt1(m_idPojazdu);
            m_ustawienia.KSY12Nisko = OCacheDanychB->PojazdKSY12Nisko(m_idPojazdu);
            m_ustawienia.KSY12Wysoko = OCacheDanychB->PojazdKSY12Wysoko(m_idPojazdu);
        }
        // The name is sought in the cache, then at the vehicle source, and at last the id stands
        // in for it: vehicle 57 without a name is shown as "57".
        if (tekst.isEmpty())
            if (auto p = velmo::zrodloPojazdow()->PojazdWgId(m_idPojazdu))
                tekst = p->Nazwa;
        if (tekst.isEmpty())
            tekst = QString::number(m_idPojazdu);
    }
    m_pojazd->setText(tekst.isEmpty() ? QStringLiteral("Wybierz pojazd") : tekst);
    // Moves the cursor to the front, so a name longer than the field shows its beginning.
    m_pojazd->setCursorPosition(0);
}

// Ignored during a run, because the computation reads m_idPojazdu and the settings at several
// stages and they have to stay those of one vehicle.
void TOQarn_EV_RaportOgRolnictwo::ePojazdClick()
{
    if (m_zajety || !WybierzPojazd)
        return;
    const std::int32_t id = WybierzPojazd();
    if (id > 0)
        UstawPojazd(id);
}

bool TOQarn_EV_RaportOgRolnictwo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Falls back to the vehicle source when the cache is absent or answers 0. If neither knows the
// vehicle the result is 0.
std::int32_t TOQarn_EV_RaportOgRolnictwo::snPojazdu() const
{
    std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(m_idPojazdu) : 0;
    if (sn == 0 && m_idPojazdu > 0)
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(m_idPojazdu))
            sn = p->SN;
    return sn;
}

// The field with the vehicle is not disabled here; ePojazdClick tests the flag itself.
void TOQarn_EV_RaportOgRolnictwo::UstawZajety(bool zajety)
{
    m_zajety = zajety;
    m_wyznacz->setEnabled(!zajety);
    m_przelicz->setEnabled(!zajety);
}

void TOQarn_EV_RaportOgRolnictwo::bWyznaczClick()
{
    if (m_zajety)
        return; // a request is on its way
    // the choice is checked before anything is queued: no request for no vehicle
    const QString blad = Qarn_ROgRol_Odczyt::SprawdzWybor(m_idPojazdu, Od(), Do());
    // An invalid choice returns before the buttons are locked, so there is nothing to undo.
    if (!blad.isEmpty()) {
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    m_sn = snPojazdu();
    UstawZajety(true);
    const bool nieprzeliczaj = oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    const EV_RaportOgolny::TZadanie z
            = Qarn_ROgRol_Odczyt::ZbudujZadanie(m_sn, Od(), Do(), m_przelicz->isChecked(), nieprzeliczaj);
    // The request already carries the forced recalculation, so the tick is taken back and does not
    // spill over to the next one. ObliczRaport looks at the box again by itself and ticks it for a
    // period that starts today.
    m_przelicz->setChecked(false);
    // The completion may come after the window has been closed and deleted; the guarded pointer is
    // then null and the result is dropped.
    QPointer<TOQarn_EV_RaportOgRolnictwo> self(this);
    ZlecPobranie(z, [self] {
        if (self)
            self->ObliczRaport();
    });
}

// Without a progress window there is nothing to cancel, and the answer is false.
bool TOQarn_EV_RaportOgRolnictwo::przerwano() const
{
    return OProgressBar && OProgressBar->Anulowany;
}

// Advances the progress and lets the windows repaint during the computation. Input events are held
// back, so a click on this window waits until the run returns to the event loop.
void TOQarn_EV_RaportOgRolnictwo::KrokPostepu()
{
    if (OProgressBar)
        OProgressBar->Krok();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TOQarn_EV_RaportOgRolnictwo::wyczyscListy()
{
    for (TModelListy *m : m_modele)
        m->clear();
}

// Runs one report from the checks to the filled pages. The lists are cleared near the start and
// filled only by wypelnijStrony near the end, so a run stopped in between leaves them empty. The
// order of stages follows their data: options and inputs before the events, the visible rows
// before the row range, the stays before their split by implement, and the thresholds before the
// summary page that reads them. After most stages the cancel flag is tested.
void TOQarn_EV_RaportOgRolnictwo::ObliczRaport()
{
    // the buttons come back however the run ends
    struct TKoniecRunu
    {
        TOQarn_EV_RaportOgRolnictwo *w;
        ~TKoniecRunu()
        {
            w->UstawZajety(false);
            // The progress window is hidden only if this run took it over; returning early, before
            // m_postepRaportu is set, leaves another user's progress alone.
            if (w->m_postepRaportu && OProgressBar)
                OProgressBar->Ukryj();
            w->m_postepRaportu = false;
        }
    } koniec{this};
    const auto stop = [this] { return przerwano(); };
    // a completion of the locations still at work is stopped: this run rebuilds the rows
    if (m_akcje)
        m_akcje->ZatrzymajLokalizacje();

    // a period ending in the future is cut to now
    const TDateTime teraz = velmo::now();
    // Run on a Wednesday at noon with an end on Friday, the report ends on Wednesday at noon, and
    // the period fields show that too. The check that follows sees the shortened period.
    if (Do() > teraz)
        UstawOkres(Od(), teraz);
    UstawZajety(true);
    const QString blad = Qarn_ROgRol_Odczyt::SprawdzWybor(m_idPojazdu, Od(), Do());
    if (!blad.isEmpty()) {
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    // today's data are always recomputed
    if (std::floor(Od()) == std::floor(teraz)) {
        // Reached when the period starts today; the floors compare whole days, so 46115.0 and
        // 46115.6 are equal. The ticked box is what sets Przelicz in the reading parameters
        // further down.
        m_przelicz->setChecked(true);
        m_auto->setChecked(false);
        m_zSerwera->setChecked(false);
    }
    // Everything from the previous run goes before the first read, so that a run stopped later
    // cannot show one vehicle's results under another's name. The details panel is reset as well,
    // because its context points into these containers.
    wyczyscListy();
    m_szczegolyPods->Zresetuj();
    m_dni.clear();
    m_sumy.clear();
    m_pobyty.clear();
    m_komunikaty.clear();
    m_okresy.clear();
    m_podsumowanie = TGRekEV_PodsumowanieOgolne();
    m_linieKierowcy.clear();
    m_faktury.clear();
    // -1 stands for no row until WyznaczZakresWierszy finds the range of the period.
    m_pierwszy = m_ostatni = -1;

    // The options are read anew for each run. o refers to that one record and is passed by address
    // to several contexts below, so the record must not be reloaded before the run is over.
    m_opcje->Opcje.Wczytaj();
    const TRekOpcjeRolnictwo &o = m_opcje->Opcje.Rekord;
    m_drzewoObszarow.clear();
    if (const TOBXML_Obszary *t = TabelaObszarow ? TabelaObszarow() : nullptr)
        t->OdswiezListePol(m_listaPol, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    m_sn = snPojazdu();
    // Has to come before the copy below, because it creates m_tabelaWejsc on the first run and
    // drops records from it.
    OdswiezWejsciaWirtualne();
    {
        std::vector<TRekBXML_WejscieWirtualne> wszystkie;
        for (const auto &r : m_tabelaWejsc->Rekordy)
            wszystkie.push_back(*r);
        Qarn_ROgRol_Odczyt::WejsciaWirtualnePojazdu(m_sn, wszystkie, m_wejscia);
    }
    // the vehicle's fuel invoices of the period (a failure is logged, the list stays empty)
    m_progi.clear();
    Qarn_ROgRol_Okno::WczytajFaktury(m_sn, Od(), Do(), m_folder + QStringLiteral("/log"),
                                     m_faktury);

    // the events of the period widened by two days on both sides, with the pre-filters
    Qarn_ROgRol_Odczyt::TParametryOdczytu par;
    par.IdPojazdu = m_idPojazdu;
    par.Od = Od();
    par.Do = Do();
    par.Przelicz = m_przelicz->isChecked();
    // Kept separately, since the box itself is cleared further down in this run.
    m_przeliczOdczytu = par.Przelicz;
    par.Automatycznie = m_auto->isChecked();
    par.BezCacheMetadanych = oglowny && oglowny->OpcjeZaaw.BrakCacheEV();
    // the one-shot read from an archive lasts until this reading
    par.ZArchiwum = m_zArchiwum;
    m_zArchiwum = false;
    const std::int32_t sn = m_sn;
    // Ignores the id it is given: the reading concerns a single vehicle whose number is already
    // known, and no second lookup is made.
    par.SNPojazdu = [sn](std::int32_t) { return sn; };
    Qarn_ROgRol_Odczyt::WczytajZdarzenia(*m_odczyt, m_stany, m_opcje->Opcje, par);
    if (stop())
        return;
    if (OProgressBar) {
        // With no progress shown and neither box ticked, a new one is opened with a single stage
        // of 12 steps. Otherwise the one in use is carried on: it moves a step and gets 16 steps
        // for this part.
        if (!OProgressBar->Pokazany && !m_przelicz->isChecked() && !m_zSerwera->isChecked()) {
            OProgressBar->UstawLiczbeEtapow(1);
            OProgressBar->UstawLiczbeKrokow(12);
            OProgressBar->Pokaz();
        } else {
            OProgressBar->Krok();
            OProgressBar->UstawLiczbeKrokow(16);
        }
        m_postepRaportu = true;
        OProgressBar->UstawOpis(QStringLiteral("Przeliczanie..."));
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Taken before the boxes are cleared, because the end of the run decides by it whether to ask
    // about a mismatch of the period.
    const bool bylPrzelicz = m_przelicz->isChecked();
    for (QCheckBox *c : {m_przelicz, m_auto, m_zSerwera, m_ignorujBraki})
        c->setChecked(false);

    std::vector<TRekZdarzenie> &zdarzenia = m_odczyt->Zdarzenia;
    // the report rows
    Qarn_ROgRol_Wiersze::TKontekst ctx;
    ctx.Opcje = &o;
    ctx.Kolory = &m_kolory;
    ctx.IdPojazdu = m_idPojazdu;
    ctx.SN = m_sn;
    // Builds the report rows from all events read, including the margin around the period; the
    // next step narrows them to the period in m_wiersze.
    Qarn_ROgRol_Wiersze::ZbudujListeSzczegolow(m_wiersze, zdarzenia, ctx);
    if (stop())
        return;
    KrokPostepu();
    // This function and the page calculations below take the end of the period before its start,
    // while the reading of invoices and the request take the start first. Both are plain dates, so
    // the compiler does not notice a swap.
    Qarn_ROgRol_Wiersze::SzczegolyWOkresie(m_wiersze, Do(), Od());
    if (stop())
        return;
    KrokPostepu();
    Qarn_ROgRol_Strony::WyznaczZakresWierszy(m_wiersze.Widoczne, Do(), Od(), m_pierwszy,
                                             m_ostatni);
    if (stop())
        return;
    KrokPostepu();
    // the implements table rebuilt from the virtual inputs and the components, and the vehicle's
    // RFID implements from it
    {
        // The local shared_ptr keeps the components table alive for this block even if the global
        // one is replaced meanwhile.
        const std::shared_ptr<const TOBXML_Komponenty> komponenty = glowny::TabelaKomponentow;
        m_tabelaPrzyrzadow->Wczytaj();
        Qarn_Funkcje::OdbudujKomponentyRolnicze(*m_tabelaWejsc, *m_tabelaPrzyrzadow,
                                                komponenty.get(),
                                                m_folder + QStringLiteral("/log"), OWarstwaBaz);
        // Reads the table that the two calls above loaded and rebuilt, so it must stay after them.
        Qarn_ROgRol_Odczyt::ZrobListeKomponentowRFID(
                m_sn, *m_tabelaPrzyrzadow, komponenty && !komponenty->Rekordy.empty(),
                m_przyrzady);
    }

    // the pages
    const EVObliczenia::TObliczeniaZdarzen bound(zdarzenia, OCacheDanychB);
    Qarn_ROgRol_Strony::TUstawieniaPodsumowan u;
    u.Wejscia = &m_wejscia;
    u.Przyrzady = &m_przyrzady;
    u.Przelaczniki = Qarn_ROgRol_Strony::PrzelacznikiZOpcji(o);
    u.TP1 = m_tp1;
    u.Zrodlo = o.zrodloLicznika();
    const auto oblicz = Qarn_ROgRol_Strony::Oblicznik(bound, u);
    const TDateTime od = Od(), doKonca = Do();
    // The steps are only defined here; PrzeliczStrony below calls them. They capture local
    // variables by reference, which holds because they run before this function returns.
    Qarn_ROgRol_Strony::TKrokiStron kroki;
    kroki.Pobyty = [&] {
        Qarn_ROgRol_Strony::TParametryPobytow p;
        p.Licznik = [&o](const TRekZdarzenie &r) {
            return Qarn_ROgRol_Wiersze::LicznikZdarzenia(r, o);
        };
        p.SN = m_sn;
        p.JestPolem = [this](std::int32_t id) {
            return TOBXML_Obszary::ZnajdzPole(m_listaPol, id, QString()) != nullptr;
        };
        p.NazwaPola = [this](std::int32_t id) {
            const RObszOK *e = TOBXML_Obszary::ZnajdzPole(m_listaPol, id, QString());
            // Guards against an area that is not in the list of fields and against an entry
            // without its record; both give an empty name.
            return e && e->Obszar ? e->Obszar->NZ : QString();
        };
        p.FolderLogu = m_folder + QStringLiteral("/log");
        Qarn_ROgRol_Strony::WyznaczPobytyWObszarach(zdarzenia, doKonca, od, p, m_pobyty);
    };
    kroki.Okresy = [&] {
        Qarn_ROgRol_Kierowca::TParametryOkresu p;
        p.Faktury = &m_faktury;
        m_wynikOkresu = Qarn_ROgRol_Kierowca::PodsumujOkres(bound, u, p, m_podsumowanie, m_okresy,
                                                            doKonca, od);
    };
    kroki.Sumy = [&] {
        // The grouping is read when the step runs, so the sums follow the chips as they are set at
        // that time.
        const EV_ROgol_Sumy::TGrupowanie g = m_wyglad->FiszkiSum().Grupowanie();
        // the groups named as the name caches name the areas and the vehicle's identifiers
        EV_ROgol_Sumy::TNazwy nazwy;
        // Without the cache the naming functions stay unset and the groups are formed without
        // names from it.
        if (TOCacheDanychB *c = OCacheDanychB) {
            const std::int32_t pojazd = m_idPojazdu;
            nazwy.Obszar = [c](std::int32_t id) { return c->NazwaObszaru(id); };
            nazwy.Identyfikator = [c, pojazd](std::int32_t id) {
                return c->NazwaKierowcyPojazdu(pojazd, id);
            };
        }
        Qarn_ROgRol_Strony::WyznaczSumy(zdarzenia, doKonca, od, g, oblicz, nazwy, m_sumy);
    };
    kroki.Dzienne = [&] {
        Qarn_ROgRol_Strony::WyznaczDzienne(zdarzenia, doKonca, od, oblicz, m_dni);
    };
    kroki.Komunikator = [&] {
        // the terminal codes named by the server's event definitions
        const std::vector<velmo::TDefinicjaZdarzenia> definicje
                = velmo::zrodloPojazdow()->DefinicjeZdarzen();
        // The definitions are fetched once for the step and searched for each code; the first
        // match counts and an unknown code gives an empty name.
        const auto nazwa = [&definicje](std::int32_t kod) {
            for (const velmo::TDefinicjaZdarzenia &d : definicje)
                if (d.Kod == kod)
                    return d.Nazwa;
            return QString();
        };
        Qarn_ROgRol_Kierowca::PodsumowanieKomunikatora(zdarzenia, doKonca, od, nazwa, oblicz,
                                                       m_komunikaty);
    };
    // Raised just for the span of the page calculations, during which KrokPostepu lets pending
    // events be processed.
    m_liczonePodsumowania = true;
    const int wynik = Qarn_ROgRol_Strony::PrzeliczStrony(
            m_pierwszy, m_ostatni, int(m_wiersze.Widoczne.size()), kroki, stop,
            [this] { KrokPostepu(); });
    m_liczonePodsumowania = false;
    // Any result other than 0 ends the run before the pages are filled.
    if (wynik != 0)
        return;
    // Depends on the events and the invoices of this run and has to precede wypelnijStrony, which
    // passes m_dostepneDane to the summary page.
    UstawDostepnoscDanych();
    if (stop())
        return;
    // a farm machine: its stays split by implement, with the coverage from the server
    if (m_tp1 == 14)
        ObliczPracePrzyrzadow(bound);
    KrokPostepu();
    // the driver's page over the chosen period
    {
        Qarn_ROgRol_Kierowca::TDaneKierowcy d;
        d.NazwaPojazdu = m_pojazd->text();
        d.Od = od;
        d.Do = doKonca;
        d.Podsumowanie = &m_podsumowanie;
        d.Okresy = &m_okresy;
        d.Faktury = &m_faktury;
        d.Wiersze = &m_wiersze;
        d.Zdarzenia = &zdarzenia;
        d.KSY12 = m_ustawienia.KSY12Nisko;
        Qarn_ROgRol_Kierowca::LinieDlaKierowcy(d, o, m_linieKierowcy);
    }
    // Has to precede wypelnijStrony, because the summary page gets m_progi by address.
    Qarn_ROgRol_Kierowca::ProgiJazdyOkresu(o, zdarzenia, m_wiersze, m_pierwszy, m_ostatni, m_progi);
    if (stop())
        return;
    KrokPostepu();
    wypelnijStrony();
    KrokPostepu();
    // Counts completed runs only; each return above skips it.
    ++m_liczbaObliczen;
    if (m_akcje)
        m_akcje->PoRunie();
    if (!bylPrzelicz)
        SprawdzDopasowanieOkresu();
}

// Turns the result members into list rows. Each text function fills row i and returns false once i
// is past the last one, which ends its loop, so an empty result gives an empty list. The vector is
// moved into the model and then cleared, because a moved-from vector has no defined content to
// build on.
void TOQarn_EV_RaportOgRolnictwo::wypelnijStrony()
{
    const TRekOpcjeRolnictwo &o = m_opcje->Opcje.Rekord;
    Qarn_ROgRol_Teksty::TKontekst k;
    k.T14 = m_tp1 == 14;
    k.Cena = o.liczba(TRekOpcjeRolnictwo::KosztPaliwa);
    std::vector<TRekWierszaListy> w;
    TRekWierszaListy r;
    for (int i = 0; Qarn_ROgRol_Teksty::WierszDzienny(m_dni, i, k, r); ++i)
        w.push_back(r);
    Model(DzienneLista)->setRows(std::move(w));
    w.clear();
    for (int i = 0; Qarn_ROgRol_Teksty::WierszOkresowy(m_okresy, m_podsumowanie, i, k, r); ++i)
        w.push_back(r);
    Model(Okresowe)->setRows(std::move(w));
    w.clear();
    for (int i = 0; Qarn_ROgRol_Teksty::WierszSumy(m_sumy, i, k, r); ++i)
        w.push_back(r);
    Model(Sumy)->setRows(std::move(w));
    w.clear();
    // WierszDlaKierowcy also reports a style for the line; only the texts are kept here.
    QString styl;
    for (int i = 0; Qarn_ROgRol_Teksty::WierszDlaKierowcy(m_linieKierowcy, i, r, styl); ++i)
        w.push_back(r);
    Model(DlaKierowcy)->setRows(std::move(w));
    w.clear();
    for (int i = 0; Qarn_ROgRol_Teksty::WierszKomunikatora(m_komunikaty, i, k, r); ++i)
        w.push_back(r);
    Model(Komunikator)->setRows(std::move(w));
    w.clear();
    // "Podsumowanie": the periods, the input lines, the parameters, the details, the lines' texts
    {
        // Mostly addresses of this window's members, so the page works on the results themselves
        // and not on copies.
        TStronaPodsumowaniaRolnictwa::TDaneRunu d;
        d.Calosc = &m_podsumowanie;
        d.Okresy = &m_okresy;
        d.Zdarzenia = &m_odczyt->Zdarzenia;
        d.Wiersze = &m_wiersze;
        d.Wejscia = &m_wejscia;
        d.Przyrzady = &m_przyrzady;
        d.Opcje = &o;
        d.FakturyZnalezione = !m_faktury.empty();
        d.IdPojazdu = m_idPojazdu;
        d.SN = m_sn;
        d.TP1 = m_tp1;
        d.StawkaWebasto = m_ustawienia.KSY10Bajt3;
        d.StawkaAgregatu = m_ustawienia.KSY10Bajt1;
        d.Norma = m_ustawienia.KSY12Nisko;
        d.EmisjaCO2 = m_ustawienia.KSY12Wysoko;
        d.Progi = &m_progi;
        d.Dane = &m_dostepneDane;
        // Set before Przygotuj, so that the page can already ask the column chooser which
        // parameters to show.
        m_stronaPodsumowania->Widoczny = [this](int n) { return m_wyborKolumn->CzyWidoczna(n); };
        // the fields page adds the implement values to the input lines' implement rows, so it
        // runs between the page's lists and its input lines
        m_stronaPodsumowania->Przygotuj(d);
        m_stronaPodsumowania->WypelnijListy();
        WypelnijObszary();
        m_stronaPodsumowania->WypelnijWejscia();
    }
    // The bands are numbered from 1 to LiczbaList, while the Lista values that index the models
    // and grids start at 0.
    for (int n = 1; n <= LiczbaList; ++n)
        m_wyglad->DopasujPasma(n);
    // Needs the rows of the fields list in place, and comes after the bands because it sets the
    // width of the first column itself.
    RozepnijSumyPol();
    // the bands the chooser, the split boxes and the run's data leave shown
    if (m_akcje)
        m_akcje->WidocznoscKolumn();
}

// The dialog is used for its loading code and is not shown. It writes through the Tabela pointer
// straight into m_kolory, so the colours remain after it is destroyed.
void TOQarn_EV_RaportOgRolnictwo::WczytajKolory()
{
    // the shared colour dialog's load: its defaults, then "evrogolkol.bic" over them
    TOEV_ROgol_OpcjeKol dialog(this);
    dialog.Tabela = &m_kolory;
    dialog.Wczytaj();
}

void TOQarn_EV_RaportOgRolnictwo::UstawDostepnoscDanych()
{
    Qarn_ROgRol_Okno::TUstawieniaDanych u;
    // The cache is part of the condition because the settings below are read from it; otherwise u
    // keeps its defaults.
    u.PojazdWybrany = m_idPojazdu >= 0 && OCacheDanychB;
    if (u.PojazdWybrany) {
        u.KSY2 = OCacheDanychB->PojazdKSY2(m_idPojazdu);
        bool wlaczone = false, drugi = false;
        std::int32_t male1 = 0, male2 = 0;
        double wspolczynnik = 0;
        // Only the returned value is used here; the other arguments merely satisfy the call.
        u.KSY21 = OCacheDanychB->PojazdKSY21(m_idPojazdu, wlaczone, drugi, male1, male2,
                                             wspolczynnik);
    }
    m_dostepneDane = Qarn_ROgRol_Okno::DostepnoscDanych(m_odczyt->Zdarzenia, !m_faktury.empty(), u);
    // the temperature presence of the details panel, once per run rather than at every click
    EVObliczenia::FlagiDanych flagi{};
    EVObliczenia::DostepneDaneZdarzen(m_odczyt->Zdarzenia, flagi);
    m_temperatury = {flagi[0], flagi[1]};
}

void TOQarn_EV_RaportOgRolnictwo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show, such as restoring a minimised window, does not repeat the opening work
    // of FormShow.
    if (!event->spontaneous() && m_wyglad)
        m_wyglad->FormShow();
}

void TOQarn_EV_RaportOgRolnictwo::closeEvent(QCloseEvent *event)
{
    if (m_wyglad)
        m_wyglad->FormClose();
    QWidget::closeEvent(event);
}

void TOQarn_EV_RaportOgRolnictwo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_wyglad)
        m_wyglad->FormResize();
}

// Prepares the callbacks and switches for splitting the stays by implement and lets the function
// of the same name in the other namespace work on m_pobyty in place. It must run after the stays
// are determined and before WypelnijObszary builds the tree from them.
int TOQarn_EV_RaportOgRolnictwo::ObliczPracePrzyrzadow(const EVObliczenia::TObliczeniaZdarzen &zdarzenia)
{
    const TRekOpcjeRolnictwo &o = m_opcje->Opcje.Rekord;
    // the implements table as this run loaded and rebuilt it
    TOQarn_BXML_KompRolnicze *przyrzady = m_tabelaPrzyrzadow.get();
    // With no implements table both counts are zero, and the period function is told that there
    // are neither inputs nor components.
    const TOQarn_BXML_KompRolnicze::TLiczbaPrzyrzadow liczba
            = przyrzady ? przyrzady->LiczbaPrzyrzadow(m_sn) : TOQarn_BXML_KompRolnicze::TLiczbaPrzyrzadow{};
    Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow k;
    // An empty optional says that the area is not one of the fields; a field gives its full and
    // its net surface.
    k.ZnajdzPole = [this](std::int32_t id) -> std::optional<Qarn_ROgRol_Przyrzady::TPolePrzyrzadow> {
        const RObszOK *e = TOBXML_Obszary::ZnajdzPole(m_listaPol, id, QString());
        if (!e)
            return std::nullopt;
        return Qarn_ROgRol_Przyrzady::TPolePrzyrzadow{e->Powierzchnia, e->PowierzchniaNetto};
    };
    const bool bezSkokow = o.przelacznik(TRekOpcjeRolnictwo::NieUwzgledniajSkokowLPal);
    const int tp1 = m_tp1;
    // Captures liczba and zdarzenia by reference, so this function is good only for the call at
    // the end of this method and must not be stored beyond it.
    k.Okresy = [&, bezSkokow, tp1](TDateTime od, TDateTime doKonca,
                                   Qarn_EVObliczenia::ListaOkresow &wynik) {
        return Qarn_EVObliczenia::OkresyPrzyrzadow(liczba.wejscia > 0, liczba.komponenty > 0,
                                                   m_wejscia, OCacheDanychB, bezSkokow, tp1, od,
                                                   doKonca, zdarzenia, wynik);
    };
    k.NazwaKomponentu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKomponentu(id) : QString();
    };
    const std::int32_t sn = m_sn;
    k.Szerokosc = [przyrzady, sn](const QString &nazwa) {
        return przyrzady ? przyrzady->SzerokoscPrzyrzadu(sn, nazwa) : 0;
    };
    // The first entry for the area decides and an area without one gives 0 minutes. The explicit
    // int32 keeps both returns of the lambda at one type, which its deduced result requires.
    k.MinimalnyCzasPola = [this](std::int32_t id) {
        for (const auto &m : m_opcje->Opcje.MinCzasy.lista())
            if (m->IdObszaru == id)
                return m->Minuty;
        return std::int32_t(0);
    };
    k.MinTObs1 = o.przelacznik(TRekOpcjeRolnictwo::MinTObs1);
    k.NiezdefiniowaneWejscia = o.przelacznik(TRekOpcjeRolnictwo::NiezdefiniowaneWejscia);
    k.IdPojazdu = m_idPojazdu;
    k.OpcjePokrycia.ZeroweDystanse = o.przelacznik(TRekOpcjeRolnictwo::UwzgledniajZeroweDystanse);
    // If no channel source is set, k.Kanal stays as it was constructed.
    if (KanalPokrycia)
        k.Kanal = KanalPokrycia();
    k.Komunikat = [](const QString &t) { Robocze::KomunikatOkna(0, 0, t, QStringLiteral("Błąd")); };
    k.FolderLogu = m_folder + QStringLiteral("/log/");
    return Qarn_ROgRol_Przyrzady::ObliczPracePrzyrzadow(m_pobyty, k);
}

// Builds the tree of fields, stays and sums and shows it as a flat list. Without stays the tree
// and the list are empty and the result is true; otherwise it is the answer of
// BudujDrzewoObszarow, and the list is filled from the tree in either case.
bool TOQarn_EV_RaportOgRolnictwo::WypelnijObszary()
{
    bool ok = true;
    m_drzewoObszarow.clear();
    if (!m_pobyty.empty()) {
        Qarn_ROgRol_Obszary::TParametryDrzewa p;
        p.Calosc = &m_podsumowanie;
        TOQarn_BXML_KompRolnicze *przyrzady = m_tabelaPrzyrzadow.get();
        const std::int32_t sn = m_sn;
        p.Szerokosc = [przyrzady, sn](const QString &nazwa) {
            return przyrzady ? przyrzady->SzerokoscPrzyrzadu(sn, nazwa) : 0;
        };
        p.FolderLogu = m_folder + QStringLiteral("/log/");
        // Is also given the implements of the input lines, hence the place of this method between
        // WypelnijListy and WypelnijWejscia.
        ok = Qarn_ROgRol_Obszary::BudujDrzewoObszarow(m_pobyty, m_drzewoObszarow,
                                                       m_stronaPodsumowania->Linie().Przyrzady, p);
    }
    // the tree shown flat: each node before its children
    std::vector<const Qarn_ROgRol_Obszary::TObszaryItem *> wiersze;
    Qarn_ROgRol_Obszary::Splaszcz(m_drzewoObszarow, wiersze);
    std::vector<TRekWierszaListy> w;
    w.reserve(wiersze.size());
    for (const Qarn_ROgRol_Obszary::TObszaryItem *i : wiersze) {
        TRekWierszaListy v;
        using namespace Qarn_ROgRol_Obszary;
        // A field shows its name, a parameter its caption indented by four spaces to set it below
        // its parent, and the other levels their summary text unindented.
        const QString pierwsza = i->Poziom == PoziomPole ? i->Pole
                                 : i->Poziom == PoziomParametr ? QStringLiteral("    ") + i->Podsumowanie
                                                               : i->Podsumowanie;
        // The eight texts follow the captions given to this list in zbudujStrony. A number of 0 is
        // shown as blank.
        v.Teksty << pierwsza << (i->Numer > 0 ? QString::number(i->Numer) : QString()) << i->Wejscie
                 << i->Wjazd << i->Wyjazd << i->CzasTrwania << i->Licznik << i->Adres;
        w.push_back(std::move(v));
    }
    Model(ObszaryLista)->setRows(std::move(w));
    return ok;
}

// Lets the sum rows run across all columns and fits the first column to the other rows. Flattening
// the same tree again gives the nodes in the order WypelnijObszary used, so row r belongs to node
// r.
void TOQarn_EV_RaportOgRolnictwo::RozepnijSumyPol()
{
    std::vector<const Qarn_ROgRol_Obszary::TObszaryItem *> wiersze;
    Qarn_ROgRol_Obszary::Splaszcz(m_drzewoObszarow, wiersze);
    QTableView *t = Siatka(ObszaryLista)->table();
    const QAbstractItemModel *m = t->model();
    t->clearSpans();
    // Old spans are gone by now; if the view does not hold exactly one row per node, the pairing
    // by position fails and no new ones are set.
    if (!m || m->rowCount() != int(wiersze.size()) || m->rowCount() == 0)
        return;
    const QFontMetrics fm(t->font());
    int szerokosc = fm.horizontalAdvance(m->headerData(0, Qt::Horizontal).toString()) + 24;
    for (int r = 0; r < m->rowCount(); ++r) {
        // A sum row spreads over the whole line, so its long text is left out of the width. With a
        // header of 30 pixels and a widest cell of 100 the column gets max(30 + 24, 100 + 16) =
        // 116.
        if (wiersze[std::size_t(r)]->Poziom == Qarn_ROgRol_Obszary::PoziomSuma)
            t->setSpan(r, 0, 1, m->columnCount());
        else
            szerokosc = std::max(szerokosc,
                                 fm.horizontalAdvance(m->index(r, 0).data().toString()) + 16);
    }
    t->horizontalHeader()->resizeSection(0, szerokosc);
}

// Loads the virtual inputs at the first use and again only when the shared change mark differs
// from the one noted. Without the main object the mark is 0, so the table is loaded once.
void TOQarn_EV_RaportOgRolnictwo::OdswiezWejsciaWirtualne()
{
    const std::int32_t znacznik = oglowny ? oglowny->ZnacznikWejscWirtualnych.load() : 0;
    if (m_tabelaWejsc && znacznik == m_znacznikWejsc)
        return;
    if (!m_tabelaWejsc)
        m_tabelaWejsc = std::make_unique<TOBXML_WejsciaWirtualne>();
    m_tabelaWejsc->Wczytaj();
    // The mark was read before the load, so a change made while loading still differs from it and
    // causes a reload next time.
    m_znacznikWejsc = znacznik;
    auto &r = m_tabelaWejsc->Rekordy;
    // Records of this one kind with both I_LI and I_MA at zero are removed from the copy in
    // memory; the order of the rest is kept.
    r.erase(std::remove_if(r.begin(), r.end(),
                           [](const std::unique_ptr<TRekBXML_WejscieWirtualne> &w) {
                               return w->I_LI == 0 && w->I_MA == 0
                                      && w->I_RD == TOBXML_WejsciaWirtualne::kRodzaj1;
                           }),
            r.end());
}

// Asks whether to recompute when the period computed does not fit the options, and on a yes starts
// a new request with the forced recalculation ticked.
void TOQarn_EV_RaportOgRolnictwo::SprawdzDopasowanieOkresu()
{
    const bool tak = Qarn_ROgRol_Kierowca::SprawdzDopasowanieOkresu(
            m_opcje->Opcje.Rekord, Od(), Do(), m_wynikOkresu,
            [](const QString &pytanie) { return Robocze::Potwierdz(pytanie); });
    if (!tak)
        return;
    // The run that got here still has the busy flag set, on which bWyznaczClick would return at
    // once.
    UstawZajety(false);
    m_przelicz->setChecked(true);
    bWyznaczClick();
}

namespace velmo {

// The window is created at the first command and reused afterwards, so the owner passed by later
// commands has no effect while it exists. Its destructor clears the global pointer, after which
// the next command builds a new one.
void registerMachineOperationReportWindow()
{
    registerCommandWindow(QStringLiteral("TOQarn_EV_RaportOgRolnictwo"),
                          [](QWidget *owner) -> QWidget * {
                              if (!OQarn_EV_RaportOgRolnictwo)
                                  OQarn_EV_RaportOgRolnictwo
                                          = new TOQarn_EV_RaportOgRolnictwo(owner);
                              return OQarn_EV_RaportOgRolnictwo;
                          });
}

} // namespace velmo
