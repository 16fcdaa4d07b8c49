/*
 * Carries out one automatic report run as a state machine: a call of Krok does at most one phase's
 * work. Phase -1 imports the tables; then the report type selects one of three scripts with common
 * phase numbers: 0 creates the report object, 1 builds the vehicle list, 2 starts the computation,
 * 100 waits for it, 101 exports and mails, 255 ends. krokPojedynczy takes all vehicles in one
 * pass, krokEksploatacja repeats 2 to 101 per vehicle, krokPrzeliczenie has no 101. m_czekaj
 * delays the next phase, m_pliki gathers files for the mail, and m_blad decides the exit code.
 */
#include "reporting/autoreports/ObslAutoRaporty.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/StartupSequence.h"
#include "core/ZnacznikUr.h"
#include "events/CacheDanychB.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"
#include "server/GlobalStateRequests.h"
#include "tables/BXML_DniSpecjalne.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The report files of a single-result type in Temp/, and how its preparing and computing steps
// trace.
struct TOpisPojedynczegoAR
{
    const char *typ;
    bool odDoZawsze;  // "  Od: "/"  Do: " also for an empty list
    bool liniaStartu; // "  Start przeliczeń" before the computation
    // The position in the list is the result number that zrobPliki hands to ZapiszPDF or
    // ZapiszCSV, so the order must match the report's own: for Przejazdy 0 is the main file and 1
    // the Postoje file.
    QStringList pdf;
    QStringList csv;
};

// Built on first use and kept to the end of the program, so the pointers opisPojedynczegoAR
// returns into it stay valid.
const std::vector<TOpisPojedynczegoAR> &opisyPojedynczychAR()
{
    static const std::vector<TOpisPojedynczegoAR> opisy{
            {"Statystyka1",
             false,
             false,
             {QStringLiteral("Statystyka1.pdf")},
             {QStringLiteral("Statystyka1.csv")}},
            {"Wizyty", true, true, {QStringLiteral("Wizyty.pdf")}, {QStringLiteral("Wizyty.csv")}},
            {"Przejazdy",
             true,
             true,
             {QStringLiteral("Przejazdy.pdf"), QStringLiteral("Przejazdy_Postoje.pdf")},
             {QStringLiteral("Przejazdy.csv"), QStringLiteral("Przejazdy_Postoje.csv")}},
            {"Dystrybutor",
             true,
             true,
             {QStringLiteral("Dystrybutor.pdf")},
             {QStringLiteral("Dystrybutor.csv")}},
            {"Przedzialy",
             true,
             true,
             {QStringLiteral("Przedzialy.pdf"), QStringLiteral("Przedzialy_Podsumowanie.pdf")},
             {QStringLiteral("Przedzialy.csv"), QStringLiteral("Przedzialy_Podsumowanie.csv")}},
    };
    return opisy;
}

const TOpisPojedynczegoAR *opisPojedynczegoAR(const QString &typ)
{
    for (const auto &o : opisyPojedynczychAR())
        if (typ == QLatin1String(o.typ))
            return &o;
    return nullptr;
}

// The eight operation-report types and the base name of their files.
struct TOpisEksploatacjiAR
{
    const char *typ;
    const char *plik;
};

// File names do not follow from the type by a rule ("Eksploatacja Dla kierowcy" writes
// "Eksploatacja"), so a new type needs its own row here.
constexpr TOpisEksploatacjiAR kOpisyEksploatacjiAR[] = {
        {"Eksploatacja Suma", "EksploatacjaSuma"},
        {"Eksploatacja Sumy Dzienne", "EksploatacjaSumaDzienna"},
        {"Eksploatacja Obszary", "EksploatacjaObszary"},
        {"Eksploatacja Komunikator", "EksploatacjaKomunikator"},
        {"Eksploatacja Dla kierowcy", "Eksploatacja"},
        {"Eksploatacja Korytarze", "EksploatacjaKorytarze"},
        {"Eksploatacja Temperatury", "EksploatacjaTemperatury"},
        {"Eksploatacja Ecodriving", "EksploatacjaEco"},
};

const TOpisEksploatacjiAR *opisEksploatacjiAR(const QString &typ)
{
    for (const auto &o : kOpisyEksploatacjiAR)
        if (typ == QLatin1String(o.typ))
            return &o;
    return nullptr;
}

bool typNiewykonalnyAR(const QString &typ)
{
    return typ == QLatin1String("Tabele przestawne") || typ == QLatin1String("EcoDriving")
           || typ == QLatin1String("Raport czasu pracy");
}

// A whole small file replaced through a temporary file and a rename.
bool zapiszPlikZnacznikaAR(const QString &sciezka, const QByteArray &tresc)
{
    // The old content stays in place until the commit; a short write cancels it, so a reader does
    // not meet half a file.
    QSaveFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(tresc) != tresc.size()) {
        f.cancelWriting();
        return false;
    }
    return velmo::zatwierdzPlik(f);
}

QString tekstOkresuAR(TDateTime t)
{
    return TOObslAutoRaporty::TekstDatyCzasu(t);
}

// Clears the busy flag of the import when the import ends, also on an exception.
struct TFlagaImportuAR
{
    // A reference to the owner's flag, so the guard must not outlive it; copies are barred since
    // the first to go would clear the flag early.
    bool &flaga;
    explicit TFlagaImportuAR(bool &f)
        : flaga(f)
    {
        flaga = true;
    }
    ~TFlagaImportuAR() { flaga = false; }
    TFlagaImportuAR(const TFlagaImportuAR &) = delete;
    TFlagaImportuAR &operator=(const TFlagaImportuAR &) = delete;
};

// The process ends at once: the objects created so far are destroyed, then the process exits.
void zakonczProcesAR(int kod)
{
    // The startup sequence ends the process when there is one. Otherwise _Exit runs no destructors
    // and flushes no streams, hence the two fflush calls before it.
    if (auto *seq = velmo::StartupSequence::instance())
        seq->endNow(kod);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kod);
}

} // namespace

// uslugi holds replaceable outside calls; a hook left empty makes the code below use its built-in
// counterpart.
TOObslAutoRaporty::TOObslAutoRaporty(QObject *parent, TUslugi uslugi)
    : QObject(parent)
    , m_uslugi(std::move(uslugi))
{}

TOObslAutoRaporty::~TOObslAutoRaporty() = default;

// --- texts and files ----------------------------------------------------------------------------

QString TOObslAutoRaporty::TekstDatyCzasu(TDateTime t)
{
    if (velmo::msOfDay(t) == 0)
        return QString::fromLatin1(Robocze::DataTekst(t));
    return QString::fromLatin1(Robocze::DataCzasTekst(t));
}

TDateTime TOObslAutoRaporty::PoczatekTygodnia(TDateTime t)
{
    // dayOfWeek: 1 = Sunday .. 7 = Saturday; Monday is 0 days back, Sunday 6
    const int dni = (velmo::dayOfWeek(t) + 5) % 7;
    // Wednesday is 4: (4 + 5) % 7 = 2 days back. dayNumber has no time part, so the result is
    // Monday at midnight.
    return TDateTime(velmo::dayNumber(t) - dni);
}

TOObslAutoRaporty::TPlikiTypu TOObslAutoRaporty::PlikiTypu(const QString &typ)
{
    if (const TOpisPojedynczegoAR *o = opisPojedynczegoAR(typ))
        return {o->pdf, o->csv};
    if (const TOpisEksploatacjiAR *o = opisEksploatacjiAR(typ)) {
        const QString baza = QString::fromLatin1(o->plik);
        return {{baza + QStringLiteral(".pdf")}, {baza + QStringLiteral(".csv")}};
    }
    return {};
}

// Rewrites the file with the current time. krokWlasciwy calls it at intervals until phase 255, so
// before that phase an old time in it means that the steps have stopped.
bool TOObslAutoRaporty::ZapiszWdt()
{
    return zapiszPlikZnacznikaAR(velmo::programPath(QStringLiteral("wdt.txt")),
                                 Robocze::DataCzasTekst(velmo::now()) + "\r\n");
}

// Marks a run without errors; an empty vehicle list and a blocked recalculation count as such too.
bool TOObslAutoRaporty::ZapiszWynikOK()
{
    return zapiszPlikZnacznikaAR(velmo::programPath(QStringLiteral("resar_ok.txt")), "ok\r\n");
}

bool TOObslAutoRaporty::ZapiszLastGen() const
{
    // No separator is put between the folder and the template name, so KatalogAutoRaportow has to
    // end with one.
    const QString katalog = oglowny->ConfigCfg.KatalogAutoRaportow + oglowny->NazwaSzablonuAuto
                            + QLatin1Char('/');
    return zapiszPlikZnacznikaAR(katalog + QStringLiteral("LastGen.txt"),
                                 TekstDatyCzasu(velmo::now()).toLatin1() + "\r\n");
}

QString TOObslAutoRaporty::PlikObsluzonych() const
{
    // Template and today's date are both in the name, so marks hold for one template and one day;
    // the next day starts with an empty set.
    return velmo::programPath(QStringLiteral("EksploatacjaDone/")) + oglowny->NazwaSzablonuAuto
           + QString::fromLatin1(Robocze::DataTekst(velmo::today())) + QStringLiteral(".txt");
}

namespace {

// The ids of a done file; false when it could not be read (a missing file is an empty one).
bool czytajObsluzoneAR(const QString &sciezka, QList<std::int32_t> &ids)
{
    ids.clear();
    QFile f(sciezka);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tresc = f.readAll();
    if (f.error() != QFile::NoError)
        return false;
    for (const QByteArray &linia : tresc.split('\n')) {
        bool ok = false;
        const int id = linia.trimmed().toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return true;
}

bool zapiszObsluzoneAR(const QString &sciezka, const QList<std::int32_t> &ids)
{
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QByteArray tresc;
    for (std::int32_t id : ids)
        tresc += QByteArray::number(id) + "\r\n";
    return zapiszPlikZnacznikaAR(sciezka, tresc);
}

} // namespace

bool TOObslAutoRaporty::OznaczObsluzony(std::int32_t id) const
{
    QList<std::int32_t> ids;
    // an unreadable file is not written over: its vehicles would be sent again
    if (!czytajObsluzoneAR(PlikObsluzonych(), ids))
        return false;
    ids.append(id);
    return zapiszObsluzoneAR(PlikObsluzonych(), ids);
}

bool TOObslAutoRaporty::OdznaczObsluzony(std::int32_t id) const
{
    QList<std::int32_t> ids;
    if (!czytajObsluzoneAR(PlikObsluzonych(), ids))
        return false;
    ids.removeAll(id);
    return zapiszObsluzoneAR(PlikObsluzonych(), ids);
}

bool TOObslAutoRaporty::CzyNieObsluzony(std::int32_t id) const
{
    QList<std::int32_t> ids;
    // An unreadable list leads to a possible second report, not to a vehicle left out.
    if (!czytajObsluzoneAR(PlikObsluzonych(), ids))
        return true;
    return !ids.contains(id);
}

// --- vehicle list --------------------------------------------------------------------------------

std::vector<std::int32_t> TOObslAutoRaporty::ZbudujListePojazdow(
        const QStringList &numerySeryjne, const QStringList &kierowcy, TDateTime od,
        const std::function<std::int32_t(std::int32_t)> &idPojazduZSN,
        const std::function<std::vector<TPozycjaKierowcy>(std::int32_t)> &pozycjeKierowcy,
        const std::function<void()> &odswiezKierTacho)
{
    std::vector<std::int32_t> lista;
    for (const QString &linia : numerySeryjne) {
        const int sn = linia.trimmed().toInt();
        if (sn == 0)
            continue;
        const std::int32_t id = idPojazduZSN(sn);
        if (id > 0)
            lista.push_back(id);
    }
    if (kierowcy.isEmpty())
        return lista;
    // Done after the early return, so a list without drivers costs no refresh, and before the
    // positions are read, so that they come from the refreshed data.
    odswiezKierTacho();
    // Dates are compared as text from here on, which works as long as Data has the same layout as
    // DataTekst2 gives and that layout sorts by time.
    const QString start = QString::fromLatin1(Robocze::DataTekst2(od));
    std::vector<TPozycjaKierowcy> kandydaci;
    for (const QString &linia : kierowcy) {
        const int idKierowcy = linia.trimmed().toInt();
        if (idKierowcy == 0)
            continue;
        for (const TPozycjaKierowcy &p : pozycjeKierowcy(idKierowcy)) {
            auto it = std::find_if(
                    kandydaci.begin(), kandydaci.end(),
                    [&](const TPozycjaKierowcy &k) { return k.IdPojazdu == p.IdPojazdu; });
            // One candidate per vehicle with its latest date, whichever of the drivers it came
            // from. Seen on 3 and 9 March, it keeps 9 March, so a period from 5 March includes it
            // and one from 10 March does not.
            if (it == kandydaci.end())
                kandydaci.push_back(p);
            else if (p.Data > it->Data)
                it->Data = p.Data;
        }
    }
    for (const TPozycjaKierowcy &k : kandydaci) {
        // The start day itself still counts; the end of the period is not tested.
        if (k.Data < start)
            continue;
        if (std::find(lista.begin(), lista.end(), k.IdPojazdu) == lista.end())
            lista.push_back(k.IdPojazdu);
    }
    return lista;
}

std::vector<std::int32_t> TOObslAutoRaporty::listaPojazdow()
{
    // Hooks come first, then the data cache. Without a cache the vehicle id is 0 and the driver
    // positions are empty, which ZbudujListePojazdow treats as nothing found, so the list comes
    // out empty and no error is raised.
    auto idZSN = m_uslugi.IdPojazduZSN;
    if (!idZSN)
        idZSN = [](std::int32_t sn) {
            return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
        };
    auto pozycje = m_uslugi.PozycjeKierowcy;
    if (!pozycje)
        pozycje = [](std::int32_t idKierowcy) {
            std::vector<TPozycjaKierowcy> wynik;
            if (!OCacheDanychB)
                return wynik;
            std::vector<TOCacheDanychB::TPozycjaKTCH> l;
            OCacheDanychB->PozycjeKTCH(idKierowcy, l);
            for (const auto &p : l)
                wynik.push_back({p.IdPojazdu, p.Data});
            return wynik;
        };
    auto odswiez = m_uslugi.OdswiezKierTacho;
    if (!odswiez)
        odswiez = [] {
            glowny::OdswiezKierTacho();
        };
    return ZbudujListePojazdow(oglowny->ListaAuto, oglowny->ListaKAuto, oglowny->OdAuto, idZSN,
                               pozycje, odswiez);
}

// --- import --------------------------------------------------------------------------------------

void TOObslAutoRaporty::ImportujBazy()
{
    TFlagaImportuAR flaga(m_importTrwa);
    const QString bezOkna;
    {
        TraceAutoRP(QStringLiteral("  Import OpisyPoj"));
        TOBXML_OpisyPoj t(this);
        t.Wczytaj();
        t.PobierzZmianyZSerwera(bezOkna, 0, 0);
        // A new table is loaded after the pull and replaces the shared one when loading is over,
        // so the reports do not meet it half filled. The drivers are handled likewise.
        auto wspolna = std::make_shared<TOBXML_OpisyPoj>();
        wspolna->WczytajNajnowsze();
        glowny::TabelaOpisowPojazdow = std::move(wspolna);
    }
    {
        TraceAutoRP(QStringLiteral("  Import Korytarze"));
        TOBXML_Korytarze t(this);
        t.WczytajZProstokatami();
        t.PobierzZmianyZSerwera(bezOkna, 0, 0);
    }
    // TDateTime counts days, so teraz - 70 below is 70 days ago; invoices and special days use the
    // same moment.
    const TDateTime teraz = velmo::now();
    {
        TraceAutoRP(QStringLiteral("  Import Faktury"));
        TOBXML_FakTank t(this);
        t.Wczytaj();
        t.PobierzZmianyZSerwera(bezOkna, teraz - 70, teraz);
    }
    {
        TraceAutoRP(QStringLiteral("  Import DniSpec"));
        TOBXML_DzienSpec t(this);
        t.Wczytaj();
        t.PobierzZmianyZSerwera(bezOkna, teraz - 70, teraz);
    }
    {
        TraceAutoRP(QStringLiteral("  Import Kierowcy"));
        TOBXML_Kierowcy t(this);
        t.Wczytaj();
        // Unlike the other tables loaded here, the drivers are emptied before the pull; emptying
        // after it would throw away what it brought.
        t.UsunWszystkie();
        t.PobierzZmianyZSerwera(bezOkna, 0, 0);
        auto wspolna = std::make_shared<TOBXML_Kierowcy>();
        wspolna->WczytajINapraw();
        glowny::TabelaKierowcow = std::move(wspolna);
    }
    TraceAutoRP(QStringLiteral("  Import Obszary"));
    // quiet: nobody is there to confirm; the quiet pull leaves the shared table alone, and the
    // run's reports read the areas from it
    if (OEdycjaObszarow && OEdycjaObszarow->PobierzObszaryZSerwera(true))
        OEdycjaObszarow->PrzeladujWspolna();
    {
        TraceAutoRP(QStringLiteral("  Import WeWirt"));
        TOBXML_WejsciaWirtualne t(this);
        t.Wczytaj();
        t.PobierzZmianyZSerwera(bezOkna, 0, 0);
        t.UstawNazwySpecjalne();
    }
    TraceAutoRP(QStringLiteral("  Import STOP"));
}

namespace {

// The definition's signal names for this run only. The table reads a copy in a folder of the
// run's own: loading a text file turns it into the table's packed file and removes it, which in
// AR_BazyXML/ would take the definition's file away from the next run (or merge an earlier
// definition's records into it), and nothing the run saves may reach the installation's own file.
void wczytajSygnalyDefinicjiAR()
{
    const QString plik = velmo::programPath(QStringLiteral("AR_BazyXML/SygnalyPoj.xml"));
    if (!QFile::exists(plik))
        return;
    const QString katalog = velmo::programPath(QStringLiteral("Temp/AR_BazyXML/"));
    // Clears what an earlier run left, or its packed file would mix with this copy.
    QDir(katalog).removeRecursively();
    auto t = std::make_shared<TOBXML_SygnalyPoj>(nullptr, katalog);
    // The steps depend on each other from left to right, and the shared table is replaced only
    // when all succeed; otherwise the run goes on with the earlier table after a trace line.
    if (QDir().mkpath(katalog) && QFile::copy(plik, t->PlikXML) && t->Wczytaj())
        glowny::TabelaSygnalowPoj = std::move(t);
    else
        TraceAutoRP(QStringLiteral("  Blad wczytania AR_BazyXML/SygnalyPoj.xml"));
}

} // namespace

// --- the step ------------------------------------------------------------------------------------

void TOObslAutoRaporty::Krok()
{
    // A call that comes while a step is still running, for example from an event loop inside it,
    // does nothing; nor does one after the end.
    if (m_krokTrwa || m_zakonczony)
        return;
    m_krokTrwa = true;
    try {
        krokWlasciwy();
    } catch (...) {
        // Without this an exception would leave the flag set and each later call would return at
        // once.
        m_krokTrwa = false;
        throw;
    }
    m_krokTrwa = false;
}

void TOObslAutoRaporty::czekajIFaza(int czekaj, int faza)
{
    // The phase starts after this many empty steps: with 2, the next two calls count down and the
    // third does the work.
    m_czekaj = czekaj;
    m_faza = faza;
}

void TOObslAutoRaporty::krokWlasciwy()
{
    // Idle steps are counted too, so wdt.txt is renewed through waiting: at counter values 5, 65,
    // 125 and so on. In phase 255 it is no longer written.
    if (m_faza != 255) {
        ++m_licznikZycia;
        if (m_licznikZycia % 60 == 5)
            ZapiszWdt();
    }
    if (m_czekaj > 0) {
        --m_czekaj;
        return;
    }
    if (m_importTrwa)
        return;
    if (m_faza == -1) {
        // The phase moves on before the import, so an exception in it does not make the next step
        // import again. Phase 0 waits for the next call.
        m_faza = 0;
        TraceAutoRP(QStringLiteral("  Import BXML"));
        if (m_uslugi.Importuj)
            m_uslugi.Importuj();
        else
            ImportujBazy();
        wczytajSygnalyDefinicjiAR();
        return;
    }
    if (m_faza == 0) {
        TraceAutoRP(QString(QStringLiteral("START ") + oglowny->NazwaSzablonuAuto).left(46));
        QDir().mkpath(velmo::programPath(QStringLiteral("Temp")));
        m_pliki.clear();
    }
    const QString typ = oglowny->TypRaportu;
    if (typ == QLatin1String("Przeliczenie"))
        krokPrzeliczenie();
    else if (typ == QLatin1String("Statystyka1") || typ == QLatin1String("Wizyty"))
        krokPojedynczy(typ);
    else if (typNiewykonalnyAR(typ)) {
        // no report can be made of these types: the starter is told by the exit code
        koniecNatychmiast(1);
    } else if (opisEksploatacjiAR(typ))
        krokEksploatacja(typ);
    else if (opisPojedynczegoAR(typ))
        krokPojedynczy(typ);
    else {
        TraceAutoRP(QString(QStringLiteral("  Nieznany autoraport: ") + typ).left(63));
        m_faza = 255;
        koniecNatychmiast(1);
    }
}

void TOObslAutoRaporty::koniecNatychmiast(int kod)
{
    velmo::ur::remove();
    glowny::Zamykanie = true;
    // Set before the hook is called, because a hook may return; Krok then does nothing more.
    m_zakonczony = true;
    if (m_uslugi.Zakoncz)
        m_uslugi.Zakoncz(kod);
    else
        zakonczProcesAR(kod);
}

void TOObslAutoRaporty::koniec()
{
    // Compares the template's name, not the report type. A failed write is only traced and leaves
    // the exit code as it is.
    if (!m_blad && oglowny->NazwaSzablonuAuto != QLatin1String("Przeliczenie") && !ZapiszLastGen())
        TraceAutoRP(QStringLiteral("  Blad aktualizacji LastGen"));
    TraceAutoRP(QStringLiteral("KONIEC"));
    koniecNatychmiast(m_blad ? 1 : 0);
}

bool TOObslAutoRaporty::utworzRodzine(const QString &typ)
{
    // The object is made once and kept for the run. A missing factory and one that returns nothing
    // end alike: the run is closed with code 1, and the false result tells the caller to return at
    // once.
    if (!m_rodzina) {
        const TFabrykaRodzinyAutoRaportu *f = RodzinyAutoRaportow::Znajdz(typ);
        if (f)
            m_rodzina = (*f)();
        if (!m_rodzina) {
            TraceAutoRP(QString(QStringLiteral("  Nieznany autoraport: ") + typ).left(63));
            m_faza = 255;
            koniecNatychmiast(1);
            return false;
        }
    }
    m_rodzina->Pokaz();
    return true;
}

void TOObslAutoRaporty::zapiszWynikOKJesliBezBledu()
{
    if (!m_blad)
        ZapiszWynikOK();
}

// Exports the requested formats into Temp/ and appends the files that exist to m_pliki, PDFs
// before CSVs. A file that ends in Blad makes the result false but does not stop the others.
bool TOObslAutoRaporty::zrobPliki(const QStringList &pdf, const QStringList &csv)
{
    const QString katalog = velmo::programPath(QStringLiteral("Temp/"));
    bool ok = true;
    const auto zrob = [&](const QStringList &nazwy, bool jakoPdf) {
        QStringList sciezki;
        for (int i = 0; i < nazwy.size(); ++i) {
            const QString sciezka = katalog + nazwy[i];
            // a file of an earlier run must not be taken for this run's report
            QFile::remove(sciezka);
            WynikEksportu w = WynikEksportu::Blad;
            try {
                w = jakoPdf ? m_rodzina->ZapiszPDF(i, sciezka) : m_rodzina->ZapiszCSV(i, sciezka);
            } catch (...) {
                // PlikEksportuAuto is cleared on both ways out, so that a name left there does not
                // reach a later export.
                oglowny->PlikEksportuAuto.clear();
                throw;
            }
            oglowny->PlikEksportuAuto.clear();
            if (w == WynikEksportu::Blad) {
                TraceAutoRP(QStringLiteral("  Blad zapisu pliku: ") + sciezka);
                ok = false;
            }
            sciezki.append(sciezka);
        }
        for (const QString &s : sciezki) {
            // Existence decides what is mailed: a result other than Blad may leave no file, and
            // that is no error here.
            if (QFileInfo::exists(s)) {
                TraceAutoRP(QStringLiteral("  Generacja pliku: ") + s);
                m_pliki.append(s);
            }
        }
    };
    if (oglowny->Dokumenty.contains(QLatin1String("PDF")))
        zrob(pdf, true);
    if (oglowny->Dokumenty.contains(QLatin1String("CSV")))
        zrob(csv, false);
    return ok;
}

void TOObslAutoRaporty::dopiszPojazdDoWiadomosci(std::int32_t idPojazdu)
{
    if (idPojazdu != 0) {
        if (m_uslugi.DodajAdresPojazdu)
            m_uslugi.DodajAdresPojazdu(m_mail, idPojazdu);
        else
            ObslMail::DodajAdresPojazdu(m_mail, idPojazdu);
        const QString nazwa
                = m_uslugi.NazwaPojazdu
                          ? m_uslugi.NazwaPojazdu(idPojazdu)
                          : (OCacheDanychB ? OCacheDanychB->NazwaPojazdu(idPojazdu) : QString());
        // Cut after the name is added, so the whole subject stays within kDlugoscTematu; a long
        // name loses its end.
        m_mail.Temat = QString(m_mail.Temat + QStringLiteral(" Pojazd: ") + nazwa)
                               .left(ObslMail::kDlugoscTematu);
    }
}

void TOObslAutoRaporty::krokPojedynczy(const QString &typ)
{
    // Dereferenced without a test: krokWlasciwy calls this with Statystyka1, Wizyty or a type it
    // has found in the same table.
    const TOpisPojedynczegoAR &opis = *opisPojedynczegoAR(typ);
    switch (m_faza) {
    case 0:
        if (!utworzRodzine(typ))
            return;
        TraceAutoRP(QString(QStringLiteral("  ") + typ).left(42));
        czekajIFaza(6, 1);
        return;
    case 1: {
        m_pojazdy = listaPojazdow();
        TraceAutoRP(QStringLiteral("  Il. Pojazdow: ") + QString::number(m_pojazdy.size()));
        const auto odDo = [] {
            TraceAutoRP(QStringLiteral("  Od: ") + tekstOkresuAR(oglowny->OdAuto));
            TraceAutoRP(QStringLiteral("  Do: ") + tekstOkresuAR(oglowny->DoAuto));
        };
        if (opis.odDoZawsze)
            odDo();
        // An empty list is a normal end: the OK file is written, no report is made, no mail is
        // sent and the exit code is 0.
        if (m_pojazdy.empty()) {
            ZapiszWynikOK();
            czekajIFaza(2, 255);
            return;
        }
        if (!opis.odDoZawsze)
            odDo();
        m_rodzina->UstawPojazdy(m_pojazdy);
        m_pojazdy.clear();
        m_rodzina->UstawOkres(velmo::toQDateTime(oglowny->OdAuto),
                              velmo::toQDateTime(oglowny->DoAuto));
        m_rodzina->PoUstawieniuOkresu();
        m_rodzina->UstawPrzelicz(false);
        czekajIFaza(2, 2);
        return;
    }
    case 2:
        // Clears the finished mark first, as phase 100 would take an old one for the end of this
        // computation.
        m_rodzina->KasujZakonczono();
        if (opis.liniaStartu)
            TraceAutoRP(QStringLiteral("  Start przeliczeń"));
        // Set before Wyznacz, so that an exception there does not start the computation again at
        // the next step.
        m_faza = 100;
        m_rodzina->Wyznacz();
        return;
    case 100:
        if (m_rodzina->Zakonczono()) {
            TraceAutoRP(QStringLiteral("  Stop przeliczeń"));
            czekajIFaza(2, 101);
        }
        return;
    case 101: {
        // An export error does not stop the mail: the files that exist are still handed over for
        // sending, and the run ends with code 1.
        if (!zrobPliki(opis.pdf, opis.csv))
            m_blad = true;
        m_mail = TRekMail{};
        ObslMail::PrzygotujWiadomosc(m_mail, *oglowny, m_pliki);
        if (ObslMail::WyslijWiadomosc(m_mail, m_pliki, oglowny->ConfigCfg, m_uslugi.Transport)
            == TWynikWysylki::Blad)
            m_blad = true;
        zapiszWynikOKJesliBezBledu();
        czekajIFaza(2, 255);
        return;
    }
    case 255:
        koniec();
        return;
    default:
        TraceAutoRP(QStringLiteral("Bledna faza: ") + QString::number(m_faza));
        m_faza = 255;
    }
}

void TOObslAutoRaporty::krokPrzeliczenie()
{
    switch (m_faza) {
    case 0:
        if (oglowny->ConfigCfg.BrakPrzeliczAutoRaport) {
            TraceAutoRP(QStringLiteral("  Blokada przeliczania danych pojazdow - pominiecie"));
            ZapiszWynikOK();
            czekajIFaza(2, 255);
            return;
        }
        if (!utworzRodzine(QStringLiteral("Przeliczenie")))
            return;
        TraceAutoRP(QStringLiteral("  Przeliczenie danych pojazdów"));
        czekajIFaza(6, 1);
        return;
    case 1: {
        m_pojazdy = listaPojazdow();
        // Recalculation starts on the Monday of the first day's week: a period from Thursday goes
        // 3 days back. The vehicle list is still chosen by OdAuto itself.
        const TDateTime od = PoczatekTygodnia(oglowny->OdAuto);
        TraceAutoRP(QStringLiteral("  Il. Pojazdow: ") + QString::number(m_pojazdy.size()));
        if (m_pojazdy.empty()) {
            ZapiszWynikOK();
            czekajIFaza(2, 255);
            return;
        }
        TraceAutoRP(QStringLiteral("  Od: ") + tekstOkresuAR(od));
        TraceAutoRP(QStringLiteral("  Do: ") + tekstOkresuAR(oglowny->DoAuto));
        m_rodzina->UstawPojazdy(m_pojazdy);
        m_pojazdy.clear();
        m_rodzina->UstawOkres(velmo::toQDateTime(od), velmo::toQDateTime(oglowny->DoAuto));
        m_rodzina->UstawPrzelicz(true);
        czekajIFaza(2, 2);
        return;
    }
    case 2:
        m_rodzina->KasujZakonczono();
        TraceAutoRP(QStringLiteral("  Start przeliczeń"));
        // Asks for the recalculation without a report, so phase 100 goes straight to 255 with no
        // files or mail.
        m_rodzina->UstawTylkoPrzeliczenie(true);
        m_faza = 100;
        m_rodzina->Wyznacz();
        return;
    case 100:
        if (m_rodzina->Zakonczono()) {
            TraceAutoRP(QStringLiteral("  Stop przeliczeń"));
            ZapiszWynikOK();
            czekajIFaza(2, 255);
        }
        return;
    case 255:
        koniec();
        return;
    default:
        TraceAutoRP(QStringLiteral("Bledna faza: ") + QString::number(m_faza));
        m_faza = 255;
    }
}

void TOObslAutoRaporty::krokEksploatacja(const QString &typ)
{
    const auto nastepny = [this] {
        // With 3 vehicles the index goes to 1 and 2, back to phase 2 each time; at 3 the run
        // closes, with the OK file only if no vehicle failed.
        ++m_indeks;
        if (m_indeks < int(m_pojazdy.size())) {
            czekajIFaza(2, 2);
            return;
        }
        zapiszWynikOKJesliBezBledu();
        czekajIFaza(2, 255);
    };
    switch (m_faza) {
    case 0:
        if (!utworzRodzine(typ))
            return;
        TraceAutoRP(QString(QStringLiteral("  ") + typ).left(42));
        czekajIFaza(6, 1);
        return;
    case 1:
        m_pojazdy = listaPojazdow();
        m_indeks = 0;
        TraceAutoRP(QStringLiteral("  Il. Pojazdow: ") + QString::number(m_pojazdy.size()));
        TraceAutoRP(QStringLiteral("  Od: ") + tekstOkresuAR(oglowny->OdAuto));
        TraceAutoRP(QStringLiteral("  Do: ") + tekstOkresuAR(oglowny->DoAuto));
        if (m_pojazdy.empty()) {
            ZapiszWynikOK();
            czekajIFaza(2, 255);
            return;
        }
        czekajIFaza(2, 2);
        return;
    case 2: {
        if (m_indeks >= int(m_pojazdy.size())) {
            zapiszWynikOKJesliBezBledu();
            czekajIFaza(2, 255);
            return;
        }
        TraceAutoRP(QStringLiteral("  Start przeliczeń: ") + QString::number(m_indeks));
        const std::int32_t id = m_pojazdy[size_t(m_indeks)];
        // Makes a rerun on the same day pass over vehicles already done by this template; skipping
        // is no error.
        if (!CzyNieObsluzony(id)) {
            TraceAutoRP(QStringLiteral("    Ten pojazd juz obsluzono"));
            nastepny();
            return;
        }
        // Marked before the computation: if the process dies during it, a rerun today skips this
        // vehicle. A failure seen in phase 101 takes the mark back.
        OznaczObsluzony(id);
        m_biezacyPojazd = id;
        m_rodzina->UstawOkres(velmo::toQDateTime(oglowny->OdAuto),
                              velmo::toQDateTime(oglowny->DoAuto));
        m_rodzina->UstawPrzelicz(false);
        m_rodzina->UstawPojazd(id);
        m_rodzina->KasujZakonczono();
        m_faza = 100;
        m_rodzina->Wyznacz();
        return;
    }
    case 100:
        if (m_rodzina->Zakonczono()) {
            TraceAutoRP(QStringLiteral("  Stop przeliczeń"));
            czekajIFaza(2, 101);
        }
        return;
    case 101: {
        const TPlikiTypu pliki = PlikiTypu(typ);
        bool ok = zrobPliki(pliki.Pdf, pliki.Csv);
        // A fresh message for each vehicle, or the address and subject additions of the previous
        // one would carry over.
        m_mail = TRekMail{};
        ObslMail::PrzygotujWiadomosc(m_mail, *oglowny, m_pliki);
        if (!m_pliki.isEmpty())
            dopiszPojazdDoWiadomosci(m_biezacyPojazd);
        if (ObslMail::WyslijWiadomosc(m_mail, m_pliki, oglowny->ConfigCfg, m_uslugi.Transport)
            == TWynikWysylki::Blad)
            ok = false;
        // Otherwise the next vehicle's mail would carry this one's files as well.
        m_pliki.clear();
        if (!ok) {
            // the vehicle's report did not reach its recipients: a rerun today makes it again
            m_blad = true;
            OdznaczObsluzony(m_biezacyPojazd);
        }
        // One vehicle's failure does not end the loop; m_blad keeps it for the exit code.
        nastepny();
        return;
    }
    case 255:
        koniec();
        return;
    default:
        TraceAutoRP(QStringLiteral("Bledna faza: ") + QString::number(m_faza));
        m_faza = 255;
    }
}
