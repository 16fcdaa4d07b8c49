// The unattended run's state machine stepped directly, with fake report families registered under
// the run's type, a recording mail transport and a temporary program folder: the trace lines in
// order, the phases with their wait counts, the marker files, the messages and the exit code.
#include "core/Cp1250.h"
#include "core/ObslugaWyjatkow.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "reporting/autoreports/ObslAutoRaporty.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "tables/TabeleWspolne.h"

#include "support/TestSupport.h"
#include "tests/reporting/autoreports/MailReadBack.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

// What a fake family's export does with a file.
enum class ZachowanieZapisuAR { Pisze, BezDanych, Blad };

// The world a fake family shares with its test.
struct SwiatRodzinyAR
{
    QStringList wywolania;                        // the operations called, in order
    // The key is the bare file name, such as "Przejazdy.pdf", without the folder.
    std::map<QString, ZachowanieZapisuAR> zapisy; // file name -> behaviour (default: writes)
    int pytanDoKonca = 1;                         // Zakonczono answers true from this poll on
    bool wyjatekPrzyWyznacz = false;
    QStringList plikEksportuNiepusty; // entries entered with PlikEksportuAuto still set
    std::vector<std::vector<std::int32_t>> pojazdy;
};

// Does no calculation: it notes its calls in the shared world and writes tiny files, so that the
// runner's own order of steps is what the tests see.
class FakeRodzinaAR : public TRodzinaAutoRaportu
{
public:
    // Keeps a reference, so a test that wants a fresh world assigns to the same object and does
    // not replace it.
    explicit FakeRodzinaAR(SwiatRodzinyAR &s)
        : m_s(s)
    {}
    void Pokaz() override { m_s.wywolania << QStringLiteral("Pokaz"); }
    void UstawPojazdy(const std::vector<std::int32_t> &ids) override
    {
        m_s.pojazdy.push_back(ids);
        m_s.wywolania << QStringLiteral("UstawPojazdy");
    }
    void UstawPojazd(std::int32_t id) override
    {
        // A single vehicle is noted as a list of one, in the same form as UstawPojazdy.
        m_s.pojazdy.push_back({id});
        m_s.wywolania << QStringLiteral("UstawPojazd %1").arg(id);
    }
    void UstawOkres(const QDateTime &od, const QDateTime &do_) override
    {
        m_s.wywolania << QStringLiteral("UstawOkres %1 %2")
                                 .arg(od.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                      do_.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    void UstawPrzelicz(bool p) override
    {
        m_s.wywolania << QStringLiteral("UstawPrzelicz %1").arg(int(p));
    }
    void UstawTylkoPrzeliczenie(bool t) override
    {
        m_s.wywolania << QStringLiteral("UstawTylkoPrzeliczenie %1").arg(int(t));
    }
    void KasujZakonczono() override
    {
        // Starts the count of polls again, so a family used for several vehicles makes the runner
        // wait for each of them.
        m_pytan = 0;
        m_s.wywolania << QStringLiteral("KasujZakonczono");
    }
    // The count goes up before the comparison: with pytanDoKonca 1 the first question is answered
    // with true, with 3 the third. The method is const in the interface, hence the mutable
    // counter.
    bool Zakonczono() const override { return ++m_pytan >= m_s.pytanDoKonca; }
    void Wyznacz() override
    {
        // The call is noted before the exception, so a failed calculation still shows in the
        // record.
        m_s.wywolania << QStringLiteral("Wyznacz");
        if (m_s.wyjatekPrzyWyznacz)
            throw std::runtime_error("awaria obliczen");
    }
    WynikEksportu ZapiszPDF(int nr, const QString &plik) override { return zapisz(nr, plik); }
    WynikEksportu ZapiszCSV(int nr, const QString &plik) override { return zapisz(nr, plik); }

private:
    // PDF and CSV share this path; the name of the file alone decides the outcome.
    WynikEksportu zapisz(int nr, const QString &plik)
    {
        // For a path without a slash lastIndexOf gives -1, and mid(0) is then the whole text.
        const QString nazwa = plik.mid(plik.lastIndexOf(QLatin1Char('/')) + 1);
        m_s.wywolania << QStringLiteral("Zapisz %1 %2").arg(nr).arg(nazwa);
        // Checked before the path is set below: a path still present here means that the runner
        // did not clear it after the export before.
        if (!oglowny->PlikEksportuAuto.isEmpty())
            m_s.plikEksportuNiepusty << nazwa;
        // as the statistics and interval windows do: the output path stays set
        oglowny->PlikEksportuAuto = plik;
        const auto it = m_s.zapisy.find(nazwa);
        const ZachowanieZapisuAR z
                = it == m_s.zapisy.end() ? ZachowanieZapisuAR::Pisze : it->second;
        // Returns without touching the disk, so an older file of that name stays where it was. The
        // case of the second Przedzialy file depends on this.
        if (z == ZachowanieZapisuAR::BezDanych)
            return WynikEksportu::Anulowany;
        if (z == ZachowanieZapisuAR::Blad)
            return WynikEksportu::Blad;
        QFile f(plik);
        if (!f.open(QIODevice::WriteOnly))
            return WynikEksportu::Blad;
        f.write("plik " + nazwa.toLatin1());
        return WynikEksportu::Zapisany;
    }

    SwiatRodzinyAR &m_s;
    mutable int m_pytan = 0;
};

// One run of the table.
struct PrzebiegAR
{
    const char *nazwa = "";
    QString typ;
    QString dokumenty = QStringLiteral("PDF,CSV");
    QStringList numery;   // serial-number lines
    QStringList kierowcy; // driver lines
    // When false, no factory is registered under the type and the runner cannot create its family.
    bool zarejestrowana = true;
    bool brakPrzeliczenia = false;
    std::map<QString, ZachowanieZapisuAR> zapisy;
    QStringList juzObsluzone; // ids in today's done file before the run
    QStringList stareWTemp;   // files an earlier run left in Temp/
    // Matched as a part of the subject; an empty text refuses nothing.
    QString odmowaDla;        // the transport refuses the messages whose subject holds this
    // expectations
    QStringList slady; // trace texts (mail lines left out), "@" stands for the program folder
    std::vector<std::pair<int, int>> fazy; // (phase, wait) at every change of phase
    int kod = 0;
    bool resarOk = true;
    bool lastGen = true;
    // The length of the outer list is also the number of messages expected: an empty list means
    // that none was delivered.
    std::vector<QStringList> zalaczniki; // file names of each message sent
    QStringList tematy;
    // Compared only for types whose name begins with "Eksploatacja", the ones that keep a done
    // file.
    QStringList obsluzonePo; // today's done file after the run
};

} // namespace

// Sets up the program's settings for one run, replaces the services that would reach outside the
// test, and offers readers for the files a run leaves behind.
class ObslAutoRaportyTest : public ::testing::Test
{
protected:
    static constexpr const char *kNazwa = "Nocny";

    void SetUp() override
    {
        // A finished run sets this global flag, so it is cleared before and after every test.
        glowny::Zamykanie = false;
        g.NazwaSzablonuAuto = QString::fromLatin1(kNazwa);
        g.NazwaWiadomosci = QStringLiteral("Raport nocny");
        g.Adresy = {QStringLiteral("szef@firma.pl")};
        g.ConfigCfg.KatalogAutoRaportow = dir.path() + QStringLiteral("AR/");
        g.ConfigCfg.SMTP_Serwer = QStringLiteral("smtp.firma.pl");
        g.ConfigCfg.SMTP_AdresSwoj = QStringLiteral("raporty@firma.pl");
        // The template's folder has to exist, as LastGen.txt is looked for inside it.
        QDir().mkpath(g.ConfigCfg.KatalogAutoRaportow + QString::fromLatin1(kNazwa));
        // a Wednesday at midnight to a Friday afternoon
        g.OdAuto = velmo::fromQDateTime(QDateTime(QDate(2026, 12, 16), QTime(0, 0)));
        g.DoAuto = velmo::fromQDateTime(QDateTime(QDate(2026, 12, 18), QTime(15, 30)));
    }
    void TearDown() override
    {
        // The registry outlives the fixture and the factories capture this, so an entry left
        // behind would lead a later test to a destroyed object.
        for (const QString &t : zarejestrowane)
            RodzinyAutoRaportow::Wyrejestruj(t);
        glowny::Zamykanie = false;
    }

    void zarejestruj(const QString &typ)
    {
        // The name is noted so that TearDown and the loop over the table can take the entry out
        // again.
        zarejestrowane << typ;
        // Each request gives a new family, yet all of them write into the same swiat.
        RodzinyAutoRaportow::Zarejestruj(typ,
                                         [this] { return std::make_unique<FakeRodzinaAR>(swiat); });
    }

    TOObslAutoRaporty::TUslugi uslugi(const QString &odmowaDla = QString())
    {
        TOObslAutoRaporty::TUslugi u;
        // Notes the code and returns, so a run that ends leaves the test process alive and a
        // second call would be visible as a second entry.
        u.Zakoncz = [this](int kod) {
            kody.push_back(kod);
        };
        u.Importuj = [] {
        };
        // Serial number 1100 is vehicle 200, 1200 is 300 and 1300 is 400. Below 1000 the answer is
        // 0, which stands for an unknown number, as with 55.
        u.IdPojazduZSN = [](std::int32_t sn) {
            return sn >= 1000 ? sn - 900 : 0;
        };
        u.OdswiezKierTacho = [] {
        };
        // Driver 7 drove vehicle 500 on a day inside the period set in SetUp; other drivers have
        // no entries.
        u.PozycjeKierowcy = [](std::int32_t idKierowcy) {
            std::vector<TOObslAutoRaporty::TPozycjaKierowcy> l;
            if (idKierowcy == 7)
                l.push_back({500, QStringLiteral("2026-12-17")});
            return l;
        };
        u.NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("WX %1").arg(id);
        };
        // Gives every vehicle an address of its own, which makes it the second recipient beside
        // the one in g.Adresy.
        u.DodajAdresPojazdu = [](TRekMail &m, std::int32_t id) {
            ObslMail::DodajAdresDoAdresatow(m, QStringLiteral("poj%1@firma.pl").arg(id));
        };
        // Parses the message before deciding, since a refusal depends on the decoded subject. An
        // empty result means that the message was sent. A refused one is not put into wyslane, so
        // the list holds deliveries and not attempts. The text to refuse is captured by value
        // because the runner keeps this function after the call.
        u.Transport = [this, odmowaDla](const velmo::SmtpSendRequest &r) {
            const velmo::test::ReadMail m = velmo::test::readMailBack(r.message);
            if (!odmowaDla.isEmpty() && m.subject.contains(odmowaDla))
                return QStringLiteral("550 odmowa");
            wyslane.push_back(m);
            return QString();
        };
        return u;
    }

    // Steps the runner until it ends (at most `limit` steps); the (phase, wait) at every change.
    std::vector<std::pair<int, int>> krokuj(TOObslAutoRaporty &r, int limit = 400)
    {
        // A pair is added only when the phase differs from the one before the step. The wait is
        // the value right after that step, so later counting down within a phase leaves no entry.
        std::vector<std::pair<int, int>> fazy;
        int poprzednia = r.Faza();
        // The limit keeps a run that never ends from hanging the test; the comparison of the exit
        // codes then fails.
        for (int i = 0; i < limit && !r.Zakonczony(); ++i) {
            r.Krok();
            if (r.Faza() != poprzednia)
                fazy.emplace_back(r.Faza(), r.Czekaj());
            poprzednia = r.Faza();
        }
        return fazy;
    }

    // The trace texts without the time, the mail's own lines (five blanks) left out.
    QStringList slady() const
    {
        QStringList out;
        if (!dir.exists(QStringLiteral("TraceAutoRP.txt")))
            return out;
        // The trace is in Windows-1250, so it is converted before its Polish words, such as
        // "przeliczeń", are compared.
        for (const QString &line : velmo::fromCp1250(dir.read(QStringLiteral("TraceAutoRP.txt")))
                                           .split(QStringLiteral("\r\n"))) {
            if (line.isEmpty())
                continue;
            // Cuts at the first colon with a blank after it. Later ones stay in the text, as in
            // "Start przeliczeń: 0".
            const QString t = line.mid(line.indexOf(QStringLiteral(": ")) + 2);
            // The run's own lines are indented by four blanks at most, as in "    Ten pojazd juz
            // obsluzono", so five blanks tell the mail's lines apart.
            if (!t.startsWith(QStringLiteral("     ")))
                out << t;
        }
        return out;
    }
    QString plikObsluzonych() const
    {
        // One file for each template and day: the template's name followed by today's date, in the
        // folder EksploatacjaDone.
        return dir.file(QStringLiteral("EksploatacjaDone/") + QString::fromLatin1(kNazwa)
                        + QString::fromLatin1(Robocze::DataTekst(velmo::today()))
                        + QStringLiteral(".txt"));
    }
    QStringList obsluzone() const
    {
        // A missing file reads as an empty list. The empty piece after the last CRLF is dropped,
        // so a file with one id gives one entry.
        QFile f(plikObsluzonych());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    bool lastGenIstnieje() const
    {
        return QFile::exists(g.ConfigCfg.KatalogAutoRaportow + QString::fromLatin1(kNazwa)
                             + QStringLiteral("/LastGen.txt"));
    }

    // Declared first and so destroyed last: the members below can still use the folder while they
    // go.
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    SwiatRodzinyAR swiat;
    QStringList zarejestrowane;
    std::vector<int> kody;
    std::vector<velmo::test::ReadMail> wyslane;
};

// Each case states the full trace and the phases of a run, and the loop at the end plays them all
// in one fixture. The cases can be read in pairs: a good run, and the same kind of run with one
// thing failing or missing.
TEST_F(ObslAutoRaportyTest, RunsOfTheTableEndWithTheirTracesFilesMessagesAndExitCodes)
{
    // The start is at midnight, so its text has no time, while the end at 15:30 is written with
    // hours, minutes and seconds.
    const QString od = QStringLiteral("  Od: 2026-12-16");
    const QString do_ = QStringLiteral("  Do: 2026-12-18 15:30:00");
    const QString start = QStringLiteral("START Nocny");
    const QString imp = QStringLiteral("  Import BXML");
    // A run that makes one report for all its vehicles. Phase 100 is where it waits for the
    // calculation, and phase 101 follows for the files and the mail. The first pair is the change
    // from -1, the phase a new runner starts in.
    const std::vector<std::pair<int, int>> fazyPojedyncze{{0, 0},   {1, 6},   {2, 2},
                                                          {100, 0}, {101, 2}, {255, 2}};
    // Without a vehicle the run goes from phase 1 straight to 255, so no family calculates
    // anything.
    const std::vector<std::pair<int, int>> fazyPustej{{0, 0}, {1, 6}, {255, 2}};
    const QString gen = QStringLiteral("  Generacja pliku: @Temp/");
    // Both PDFs come before both CSVs. The same list serves for the trace lines and for the
    // attachments, so the two orders must agree.
    const QStringList przejazdy{
            QStringLiteral("Przejazdy.pdf"), QStringLiteral("Przejazdy_Postoje.pdf"),
            QStringLiteral("Przejazdy.csv"), QStringLiteral("Przejazdy_Postoje.csv")};

    std::vector<PrzebiegAR> przebiegi;
    {
        PrzebiegAR p;
        p.nazwa = "Przejazdy PDF,CSV: two serial numbers and a driver";
        p.typ = QStringLiteral("Przejazdy");
        // 1100 gives vehicle 200, 55 is unknown and skipped, 1200 gives 300. Driver 7 adds vehicle
        // 500, which makes the 3 in the trace.
        p.numery = {QStringLiteral("1100"), QStringLiteral("55"), QStringLiteral("1200")};
        p.kierowcy = {QStringLiteral("7")};
        p.slady = {imp,
                   start,
                   QStringLiteral("  Przejazdy"),
                   QStringLiteral("  Il. Pojazdow: 3"),
                   od,
                   do_,
                   QStringLiteral("  Start przeliczeń"),
                   QStringLiteral("  Stop przeliczeń")};
        for (const QString &f : przejazdy)
            p.slady << gen + f;
        p.slady << QStringLiteral("KONIEC");
        p.fazy = fazyPojedyncze;
        p.zalaczniki = {przejazdy};
        p.tematy = {QStringLiteral("Raport nocny")};
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Statystyka1 CSV only: no Start line, no PDF";
        p.typ = QStringLiteral("Statystyka1");
        // Leaves out PDF, so the single CSV is the only attachment.
        p.dokumenty = QStringLiteral("CSV");
        p.numery = {QStringLiteral("1100")};
        p.slady = {imp,
                   start,
                   QStringLiteral("  Statystyka1"),
                   QStringLiteral("  Il. Pojazdow: 1"),
                   od,
                   do_,
                   QStringLiteral("  Stop przeliczeń"),
                   gen + QStringLiteral("Statystyka1.csv"),
                   QStringLiteral("KONIEC")};
        p.fazy = fazyPojedyncze;
        p.zalaczniki = {{QStringLiteral("Statystyka1.csv")}};
        p.tematy = {QStringLiteral("Raport nocny")};
        przebiegi.push_back(p);
    }
    // Two types that behave alike: one file named after the type, and the common sequence of
    // phases.
    for (const char *typ : {"Wizyty", "Dystrybutor"}) {
        PrzebiegAR p;
        p.nazwa = typ;
        p.typ = QString::fromLatin1(typ);
        p.dokumenty = QStringLiteral("PDF");
        p.numery = {QStringLiteral("1100")};
        p.slady = {imp,
                   start,
                   QStringLiteral("  ") + p.typ,
                   QStringLiteral("  Il. Pojazdow: 1"),
                   od,
                   do_,
                   QStringLiteral("  Start przeliczeń"),
                   QStringLiteral("  Stop przeliczeń"),
                   gen + p.typ + QStringLiteral(".pdf"),
                   QStringLiteral("KONIEC")};
        p.fazy = fazyPojedyncze;
        p.zalaczniki = {{p.typ + QStringLiteral(".pdf")}};
        p.tematy = {QStringLiteral("Raport nocny")};
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Przedzialy: the second PDF without data is not attached, not even an older one";
        p.typ = QStringLiteral("Przedzialy");
        p.dokumenty = QStringLiteral("PDF");
        p.numery = {QStringLiteral("1100")};
        // The export reports that there is no data and writes nothing.
        p.zapisy = {{QStringLiteral("Przedzialy_Podsumowanie.pdf"), ZachowanieZapisuAR::BezDanych}};
        // A file of that name from an earlier day lies in Temp. Attaching whatever exists there
        // would send yesterday's figures, so neither the message nor the trace may mention it.
        p.stareWTemp = {QStringLiteral("Przedzialy_Podsumowanie.pdf")};
        p.slady = {imp,
                   start,
                   QStringLiteral("  Przedzialy"),
                   QStringLiteral("  Il. Pojazdow: 1"),
                   od,
                   do_,
                   QStringLiteral("  Start przeliczeń"),
                   QStringLiteral("  Stop przeliczeń"),
                   gen + QStringLiteral("Przedzialy.pdf"),
                   QStringLiteral("KONIEC")};
        p.fazy = fazyPojedyncze;
        p.zalaczniki = {{QStringLiteral("Przedzialy.pdf")}};
        p.tematy = {QStringLiteral("Raport nocny")};
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Statystyka1 with no vehicle: no Od/Do, resar_ok, no mail";
        p.typ = QStringLiteral("Statystyka1");
        // 55 is an unknown serial number and driver 8 has no entries, so both sources yield
        // nothing. That is no failure: the exit code stays 0 and both marker files are written.
        p.numery = {QStringLiteral("55")};
        p.kierowcy = {QStringLiteral("8")};
        p.slady = {imp, start, QStringLiteral("  Statystyka1"), QStringLiteral("  Il. Pojazdow: 0"),
                   QStringLiteral("KONIEC")};
        p.fazy = fazyPustej;
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Przejazdy with no vehicle: Od/Do always";
        p.typ = QStringLiteral("Przejazdy");
        // Here the lists are empty from the start. Unlike Statystyka1, this type writes its period
        // although there is nothing to report on.
        p.slady = {imp, start, QStringLiteral("  Przejazdy"), QStringLiteral("  Il. Pojazdow: 0"),
                   od,  do_,   QStringLiteral("KONIEC")};
        p.fazy = fazyPustej;
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Przejazdy: a failed write ends with 1, no resar_ok, no LastGen";
        p.typ = QStringLiteral("Przejazdy");
        p.dokumenty = QStringLiteral("PDF");
        p.numery = {QStringLiteral("1100")};
        // The second file fails and the first is still sent. The recipient gets what there is,
        // while the exit code and the absent marker files tell the caller that the run was not
        // complete.
        p.zapisy = {{QStringLiteral("Przejazdy_Postoje.pdf"), ZachowanieZapisuAR::Blad}};
        p.slady = {imp,
                   start,
                   QStringLiteral("  Przejazdy"),
                   QStringLiteral("  Il. Pojazdow: 1"),
                   od,
                   do_,
                   QStringLiteral("  Start przeliczeń"),
                   QStringLiteral("  Stop przeliczeń"),
                   QStringLiteral("  Blad zapisu pliku: @Temp/Przejazdy_Postoje.pdf"),
                   gen + QStringLiteral("Przejazdy.pdf"),
                   QStringLiteral("KONIEC")};
        p.fazy = fazyPojedyncze;
        p.kod = 1;
        p.resarOk = false;
        p.lastGen = false;
        p.zalaczniki = {{QStringLiteral("Przejazdy.pdf")}};
        p.tematy = {QStringLiteral("Raport nocny")};
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Wizyty: a refused message ends with 1, no resar_ok, no LastGen";
        p.typ = QStringLiteral("Wizyty");
        p.dokumenty = QStringLiteral("PDF");
        p.numery = {QStringLiteral("1100")};
        // The subject is "Raport nocny", which contains this word, so the only message is refused.
        // The trace still shows the generated file, because the failure comes after it was
        // written.
        p.odmowaDla = QStringLiteral("Raport");
        p.slady = {imp,
                   start,
                   QStringLiteral("  Wizyty"),
                   QStringLiteral("  Il. Pojazdow: 1"),
                   od,
                   do_,
                   QStringLiteral("  Start przeliczeń"),
                   QStringLiteral("  Stop przeliczeń"),
                   gen + QStringLiteral("Wizyty.pdf"),
                   QStringLiteral("KONIEC")};
        p.fazy = fazyPojedyncze;
        p.kod = 1;
        p.resarOk = false;
        p.lastGen = false;
        przebiegi.push_back(p);
    }
    // These types end right after START even though a family is registered for them. The run
    // closes in phase 0 with code 1: it never enters 255 and writes no KONIEC.
    for (const char *typ : {"Tabele przestawne", "EcoDriving", "Raport czasu pracy"}) {
        PrzebiegAR p;
        p.nazwa = typ;
        p.typ = QString::fromLatin1(typ);
        p.numery = {QStringLiteral("1100")};
        p.slady = {imp, start};
        p.fazy = {{0, 0}};
        p.kod = 1;
        p.resarOk = false;
        p.lastGen = false;
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "an unknown type";
        p.typ = QStringLiteral("Raport ktorego nie ma w programie");
        p.slady = {imp, start,
                   QStringLiteral("  Nieznany autoraport: Raport ktorego nie ma w programie")
                           .left(63)};
        // Phase 255 is entered with wait 0, where a run that got further has 2.
        p.fazy = {{0, 0}, {255, 0}};
        p.kod = 1;
        p.resarOk = false;
        p.lastGen = false;
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "a known type whose family is not registered";
        p.typ = QStringLiteral("Dystrybutor");
        // The type's name alone is not enough: without a factory it is treated and traced as an
        // unknown one.
        p.zarejestrowana = false;
        p.slady = {imp, start, QStringLiteral("  Nieznany autoraport: Dystrybutor")};
        p.fazy = {{0, 0}, {255, 0}};
        p.kod = 1;
        p.resarOk = false;
        p.lastGen = false;
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Przeliczenie: from Monday 00:00, Przelicz checked, no file, no LastGen";
        p.typ = QStringLiteral("Przeliczenie");
        // Both serial numbers are known, 200 and 300. The recalculation takes its start back to
        // the Monday of the week: from Wednesday 2026-12-16 to 2026-12-14.
        p.numery = {QStringLiteral("1100"), QStringLiteral("1200")};
        p.slady = {imp,
                   QStringLiteral("START Przeliczenie"),
                   QStringLiteral("  Przeliczenie danych pojazdów"),
                   QStringLiteral("  Il. Pojazdow: 2"),
                   QStringLiteral("  Od: 2026-12-14"),
                   do_,
                   QStringLiteral("  Start przeliczeń"),
                   QStringLiteral("  Stop przeliczeń"),
                   QStringLiteral("KONIEC")};
        // Phase 101 is missing because there are no files to write or send.
        p.fazy = {{0, 0}, {1, 6}, {2, 2}, {100, 0}, {255, 2}};
        // The run succeeds and leaves resar_ok.txt, but LastGen.txt belongs to runs that produce a
        // report.
        p.lastGen = false;
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Przeliczenie blocked by BrakPrzeliczAutoRaport";
        p.typ = QStringLiteral("Przeliczenie");
        // The block is noticed before the vehicles are counted, so the run goes from phase 0 to
        // 255. It counts as a success, with code 0 and resar_ok.txt.
        p.brakPrzeliczenia = true;
        p.numery = {QStringLiteral("1100")};
        p.slady = {imp, QStringLiteral("START Przeliczenie"),
                   QStringLiteral("  Blokada przeliczania danych pojazdow - pominiecie"),
                   QStringLiteral("KONIEC")};
        p.fazy = {{0, 0}, {255, 2}};
        p.lastGen = false;
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Eksploatacja Suma: three vehicles, the second done already";
        p.typ = QStringLiteral("Eksploatacja Suma");
        p.dokumenty = QStringLiteral("PDF");
        p.numery = {QStringLiteral("1100"), QStringLiteral("1200"), QStringLiteral("1300")};
        // The second serial number, 1200, is vehicle 300, which today's done file already names.
        p.juzObsluzone = {QStringLiteral("300")};
        p.slady = {imp,
                   start,
                   QStringLiteral("  Eksploatacja Suma"),
                   QStringLiteral("  Il. Pojazdow: 3"),
                   od,
                   do_,
                   QStringLiteral("  Start przeliczeń: 0"),
                   QStringLiteral("  Stop przeliczeń"),
                   gen + QStringLiteral("EksploatacjaSuma.pdf"),
                   QStringLiteral("  Start przeliczeń: 1"),
                   QStringLiteral("    Ten pojazd juz obsluzono"),
                   QStringLiteral("  Start przeliczeń: 2"),
                   QStringLiteral("  Stop przeliczeń"),
                   gen + QStringLiteral("EksploatacjaSuma.pdf"),
                   QStringLiteral("KONIEC")};
        // Each calculated vehicle passes through 2, 100 and 101. The skipped one leaves no pair:
        // it is passed over while the phase stays at 2, so the list shows two rounds for three
        // vehicles.
        p.fazy = {{0, 0}, {1, 6}, {2, 2}, {100, 0}, {101, 2}, {2, 2}, {100, 0}, {101, 2}, {255, 2}};
        p.zalaczniki = {{QStringLiteral("EksploatacjaSuma.pdf")},
                        {QStringLiteral("EksploatacjaSuma.pdf")}};
        // A vehicle's name is added to the subject in these types, so each vehicle has a message
        // of its own.
        p.tematy = {QStringLiteral("Raport nocny Pojazd: WX 200"),
                    QStringLiteral("Raport nocny Pojazd: WX 400")};
        // Ids are added at the end as their messages go out: 300 was there before, then 200 and
        // 400 follow.
        p.obsluzonePo = {QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("400")};
        przebiegi.push_back(p);
    }
    {
        PrzebiegAR p;
        p.nazwa = "Eksploatacja Dla kierowcy: the first vehicle's mail refused";
        p.typ = QStringLiteral("Eksploatacja Dla kierowcy");
        p.dokumenty = QStringLiteral("CSV");
        p.numery = {QStringLiteral("1100"), QStringLiteral("1200")};
        // 1100 is vehicle 200, whose subject ends with "WX 200". The refusal does not stop the
        // run: vehicle 300 is still calculated and sent.
        p.odmowaDla = QStringLiteral("WX 200");
        p.slady = {imp,
                   start,
                   QStringLiteral("  Eksploatacja Dla kierowcy"),
                   QStringLiteral("  Il. Pojazdow: 2"),
                   od,
                   do_,
                   QStringLiteral("  Start przeliczeń: 0"),
                   QStringLiteral("  Stop przeliczeń"),
                   gen + QStringLiteral("Eksploatacja.csv"),
                   QStringLiteral("  Start przeliczeń: 1"),
                   QStringLiteral("  Stop przeliczeń"),
                   gen + QStringLiteral("Eksploatacja.csv"),
                   QStringLiteral("KONIEC")};
        p.fazy = {{0, 0}, {1, 6}, {2, 2}, {100, 0}, {101, 2}, {2, 2}, {100, 0}, {101, 2}, {255, 2}};
        // One refused message decides the exit code of the whole run, even though the last vehicle
        // went well.
        p.kod = 1;
        p.resarOk = false;
        p.lastGen = false;
        p.zalaczniki = {{QStringLiteral("Eksploatacja.csv")}};
        p.tematy = {QStringLiteral("Raport nocny Pojazd: WX 300")};
        // Vehicle 200 is not marked as done, so another run on the same day would take it up
        // again, while 300 would be skipped.
        p.obsluzonePo = {QStringLiteral("300")};
        przebiegi.push_back(p);
    }

    for (const PrzebiegAR &p : przebiegi) {
        // Names the case in every failure message below, since all the cases share the same lines
        // of checks.
        SCOPED_TRACE(p.nazwa);
        // a fresh world for every run
        QFile::remove(dir.file(QStringLiteral("TraceAutoRP.txt")));
        QFile::remove(dir.file(QStringLiteral("TraceMail.txt")));
        QFile::remove(dir.file(QStringLiteral("resar_ok.txt")));
        QFile::remove(g.ConfigCfg.KatalogAutoRaportow + QString::fromLatin1(kNazwa)
                      + QStringLiteral("/LastGen.txt"));
        // Temp is cleared before the case's old files are put there, so the only leftovers are
        // those the case asks for.
        QDir(dir.file(QStringLiteral("Temp"))).removeRecursively();
        QFile::remove(plikObsluzonych());
        for (const QString &t : zarejestrowane)
            RodzinyAutoRaportow::Wyrejestruj(t);
        zarejestrowane.clear();
        // Assigned in place: the address stays the same for the factories that refer to it.
        swiat = SwiatRodzinyAR{};
        swiat.zapisy = p.zapisy;
        kody.clear();
        wyslane.clear();

        g.TypRaportu = p.typ;
        // A recalculation runs under the name of its type, which is why its START line reads
        // "Przeliczenie" and not "Nocny".
        g.NazwaSzablonuAuto
                = p.typ == QLatin1String("Przeliczenie") ? p.typ : QString::fromLatin1(kNazwa);
        g.Dokumenty = p.dokumenty;
        g.ListaAuto = p.numery;
        g.ListaKAuto = p.kierowcy;
        g.ConfigCfg.BrakPrzeliczAutoRaport = p.brakPrzeliczenia;
        if (p.zarejestrowana)
            zarejestruj(p.typ);
        for (const QString &f : p.stareWTemp)
            ASSERT_TRUE(dir.write(QStringLiteral("Temp/") + f, "z poprzedniego dnia"));
        if (!p.juzObsluzone.isEmpty()) {
            QDir().mkpath(dir.file(QStringLiteral("EksploatacjaDone")));
            QFile f(plikObsluzonych());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The same form that obsluzone() reads: one id to a line, with CRLF after the last one
            // as well.
            f.write((p.juzObsluzone.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                            .toLatin1());
        }

        TOObslAutoRaporty r(nullptr, uslugi(p.odmowaDla));
        // The starting point from which krokuj measures; a change of these values would move the
        // first pair of every case.
        EXPECT_EQ(r.Faza(), -1);
        EXPECT_EQ(r.Czekaj(), 10);
        const auto fazy = krokuj(r);

        QStringList oczekiwane;
        // The folder's path ends with a slash, so "@Temp/" becomes a complete path.
        for (const QString &s : p.slady)
            oczekiwane << QString(s).replace(QLatin1Char('@'), dir.path());
        EXPECT_EQ(slady(), oczekiwane);
        EXPECT_EQ(fazy, p.fazy);
        // Exactly one call: a run that ended twice, or not within the step limit, is stopped here
        // before front() is used.
        ASSERT_EQ(kody.size(), 1u);
        EXPECT_EQ(kody.front(), p.kod);
        EXPECT_TRUE(glowny::Zamykanie.load());
        EXPECT_EQ(dir.exists(QStringLiteral("resar_ok.txt")), p.resarOk);
        EXPECT_EQ(lastGenIstnieje(), p.lastGen);
        // Has to hold before the loop, which uses the same index for both lists.
        ASSERT_EQ(wyslane.size(), p.zalaczniki.size());
        for (size_t i = 0; i < wyslane.size(); ++i) {
            // The text part has no file name and is left out, so the list holds the attachments
            // alone.
            QStringList nazwy;
            for (const auto &part : wyslane[i].parts)
                if (!part.fileName.isEmpty())
                    nazwy << part.fileName;
            EXPECT_EQ(nazwy, p.zalaczniki[i]) << i;
            // value() gives an empty text past the end of the list, so a case with too few
            // subjects fails in the comparison and does not read outside it.
            EXPECT_EQ(wyslane[i].subject, p.tematy.value(int(i))) << i;
        }
        if (p.typ.startsWith(QLatin1String("Eksploatacja"))) {
            // The order counts too: the ids stand in the order in which they were written.
            EXPECT_EQ(obsluzone(), p.obsluzonePo);
            // each message also went to its vehicle's own address
            for (const auto &m : wyslane)
                EXPECT_EQ(m.to.size(), 2) << m.to.join(' ').toStdString();
        }
        // No export began with a path left by the one before it. The next check covers the last
        // export, after which no further call would notice.
        EXPECT_TRUE(swiat.plikEksportuNiepusty.isEmpty())
                << swiat.plikEksportuNiepusty.join(' ').toStdString();
        EXPECT_TRUE(g.PlikEksportuAuto.isEmpty());
        // The finished run has set the flag, and the next case must not start in a program that is
        // closing.
        glowny::Zamykanie = false;
    }
}

// wdt.txt is the sign of life: it appears once in 60 steps, the first time at the fifth.
TEST_F(ObslAutoRaportyTest, HeartbeatAtSteps5And65And125AndNeverInTheEndPhase)
{
    g.TypRaportu = QStringLiteral("Przejazdy");
    g.ListaAuto = {QStringLiteral("1100")};
    zarejestruj(g.TypRaportu);
    // Far more polls than the 130 steps below, so the run stays in phase 100 and the sign of life
    // is seen to go on while it waits.
    swiat.pytanDoKonca = 1000000; // the report never finishes
    TOObslAutoRaporty r(nullptr, uslugi());
    std::vector<int> kroki;
    for (int i = 1; i <= 130; ++i) {
        r.Krok();
        // The file is looked for after every step and then removed, so each entry stands for a new
        // write and not for an old file.
        if (dir.exists(QStringLiteral("wdt.txt")))
            kroki.push_back(i);
        QFile::remove(dir.file(QStringLiteral("wdt.txt")));
    }
    EXPECT_EQ(kroki, (std::vector<int>{5, 65, 125}));
    EXPECT_EQ(r.Faza(), 100);
    EXPECT_TRUE(kody.empty());

    // an empty run spends its last waits in phase 255: the counter stands still there
    swiat = SwiatRodzinyAR{};
    g.ListaAuto.clear();
    TOObslAutoRaporty pusty(nullptr, uslugi());
    while (pusty.Faza() != 255)
        pusty.Krok();
    // Taken on entering phase 255. The steps spent there must not raise the counter, so a program
    // stuck while closing gives no further sign of life.
    const int licznik = pusty.LicznikZycia();
    while (!pusty.Zakonczony())
        pusty.Krok();
    EXPECT_EQ(pusty.LicznikZycia(), licznik);
}

// Looks at the runner alone: the test catches the exception itself and then checks that the object
// can still be stepped.
TEST_F(ObslAutoRaportyTest, AnExceptionInAStepLeavesTheStepFreeForTheHandler)
{
    g.TypRaportu = QStringLiteral("Wizyty");
    g.ListaAuto = {QStringLiteral("1100")};
    zarejestruj(g.TypRaportu);
    swiat.wyjatekPrzyWyznacz = true;
    TOObslAutoRaporty r(nullptr, uslugi());
    bool rzucil = false;
    // The limit covers the steps with their waits before the calculation starts; the loop ends at
    // the first exception.
    for (int i = 0; i < 100 && !rzucil; ++i) {
        try {
            r.Krok();
        } catch (const std::runtime_error &) {
            rzucil = true;
        }
    }
    ASSERT_TRUE(rzucil);
    // The phase is already 100 when Wyznacz throws, so the next step polls for the end and does
    // not start the calculation a second time.
    EXPECT_EQ(r.Faza(), 100);
    // the busy flag was cleared: the next step runs (it waits for the report)
    swiat.wyjatekPrzyWyznacz = false;
    // The counter tells whether a step really ran: one turned away by a busy flag would leave it
    // unchanged.
    const int licznik = r.LicznikZycia();
    r.Krok();
    EXPECT_EQ(r.LicznikZycia(), licznik + 1);
    // A run cut short by an exception must not leave the marker of a good one.
    EXPECT_FALSE(dir.exists(QStringLiteral("resar_ok.txt")));
}

// The same failure, now taken through the program's exception handler, which has to end the
// process with code 1.
TEST_F(ObslAutoRaportyTest, AnExceptionInAStepEndsTheRunThroughTheHandlerWithExitCode1)
{
    g.TrybAutoRaporty = true;
    g.TypRaportu = QStringLiteral("Przejazdy");
    g.ListaAuto = {QStringLiteral("1100")};
    zarejestruj(g.TypRaportu);
    swiat.wyjatekPrzyWyznacz = true;
    std::vector<int> zakonczenia;
    // The real actions would end the test process, so they are replaced. terminate and halt write
    // into the same list, whose first entry is the code that would have counted.
    velmo::ExceptionHandlerActions a;
    a.tick = [] {
        return std::uint32_t(0);
    };
    a.terminate = [&](int kod) {
        zakonczenia.push_back(kod);
    };
    a.halt = [&](int kod) {
        zakonczenia.push_back(kod);
    };
    velmo::setExceptionHandlerActions(a);
    // The handler keeps its state in globals: both are cleared so that exceptions of earlier tests
    // do not affect this one.
    glowny::ZatrzymanieTrwa = false;
    glowny::LicznikWyjatkow = 0;
    velmo::test::ScopedScriptedUi ui;

    TOObslAutoRaporty r(nullptr, uslugi());
    // as the main window's timer: an exception leaving the step reaches the program's handler
    for (int i = 0; i < 100 && zakonczenia.empty(); ++i) {
        try {
            r.Krok();
        } catch (const std::exception &e) {
            velmo::ObslugaWyjatku(QString::fromUtf8(e.what()));
        }
    }
    // Put back before the first ASSERT, which leaves the function on failure: the actions refer to
    // locals that would then be gone.
    velmo::setExceptionHandlerActions({});
    glowny::ZatrzymanieTrwa = false;
    glowny::LicznikWyjatkow = 0;

    ASSERT_FALSE(zakonczenia.empty());
    EXPECT_EQ(zakonczenia.front(), 1);
    const QStringList s = slady();
    ASSERT_FALSE(s.isEmpty());
    // The exception's own text closes the trace, so the reason can be read after the process has
    // ended.
    EXPECT_EQ(s.back(), QStringLiteral("Except. HALT! awaria obliczen"));
    EXPECT_FALSE(s.contains(QStringLiteral("KONIEC")));
    EXPECT_FALSE(dir.exists(QStringLiteral("resar_ok.txt")));
    // The code came from the handler and not from the runner's Zakoncz service.
    EXPECT_TRUE(kody.empty()) << "the run itself did not end";
}

TEST_F(ObslAutoRaportyTest, DoneFileReadErrorCountsTheVehicleAsNotDone)
{
    // a folder where the done file should be: it cannot be read as a file
    QDir().mkpath(plikObsluzonych());
    TOObslAutoRaporty r(nullptr, uslugi());
    // True means not done yet. When the file cannot be read the vehicle is taken up, so a second
    // message is risked rather than none.
    EXPECT_TRUE(r.CzyNieObsluzony(200));
    // Marking cannot work either, and the failure is returned to the caller.
    EXPECT_FALSE(r.OznaczObsluzony(200));
}

namespace {

// One case of the list building: the lines as they stand in the settings, and the vehicle ids in
// the order expected.
struct ListaPojazdowAR
{
    const char *nazwa;
    QStringList numery;
    QStringList kierowcy;
    std::vector<std::int32_t> oczekiwane;
};

} // namespace

TEST_F(ObslAutoRaportyTest, VehicleListOfSerialNumbersAndDrivers)
{
    // serial number n >= 1000 is vehicle n - 900; driver 1 drove 300 (latest 2026-12-17) and 500
    // (latest 2026-12-10, before the start); driver 2 drove 600 and 300; driver 3 drove 200
    const std::map<std::int32_t, std::vector<TOObslAutoRaporty::TPozycjaKierowcy>> kierowcy{
            {1,
             {{300, QStringLiteral("2026-12-01")},
              {500, QStringLiteral("2026-12-10")},
              {300, QStringLiteral("2026-12-17")}}},
            {2, {{600, QStringLiteral("2026-12-16")}, {300, QStringLiteral("2026-12-02")}}},
            {3, {{200, QStringLiteral("2026-12-18")}}},
    };
    // In the third case driver 2 gives the order 600, 300. His own entry for 300 is from
    // 2026-12-02, before the start, but driver 1 drove it on 2026-12-17, and the latest date over
    // both drivers counts, so it stays. In the fourth, 1200 and 1100 give 300 and 200 in the order
    // of the lines; driver 3 repeats 200, and driver 2 adds 600 and repeats 300.
    const std::vector<ListaPojazdowAR> przypadki{
            {"unknown serial numbers and non-numbers are skipped",
             {QStringLiteral("55"), QStringLiteral("1100"), QStringLiteral("abc"),
              QStringLiteral("0"), QStringLiteral("1300")},
             {},
             {200, 400}},
            {"a driver's vehicle whose latest entry is before the start adds nothing",
             {},
             {QStringLiteral("1")},
             {300}},
            {"two drivers of one vehicle add it once, in candidate order",
             {},
             {QStringLiteral("2"), QStringLiteral("1")},
             {600, 300}},
            {"a vehicle named by its serial number and by a driver comes once, serials first",
             {QStringLiteral("1200"), QStringLiteral("1100")},
             {QStringLiteral("3"), QStringLiteral("2")},
             {300, 200, 600}},
            {"a driver line that is no number is skipped",
             {},
             {QStringLiteral("x"), QStringLiteral("3")},
             {200}},
    };
    // The start is at 08:00, while entries carry a date alone. Vehicle 600, last driven on
    // 2026-12-16, is still expected, so the day of the start counts as inside.
    const TDateTime od = velmo::fromQDateTime(QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        int odswiezen = 0;
        const auto lista = TOObslAutoRaporty::ZbudujListePojazdow(
                c.numery, c.kierowcy, od, [](std::int32_t sn) { return sn >= 1000 ? sn - 900 : 0; },
                [&](std::int32_t k) {
                    // A driver without entries gives an empty list, which adds no vehicle.
                    const auto it = kierowcy.find(k);
                    return it == kierowcy.end() ? std::vector<TOObslAutoRaporty::TPozycjaKierowcy>{}
                                                : it->second;
                },
                [&] { ++odswiezen; });
        EXPECT_EQ(lista, c.oczekiwane);
        // The drivers' data is refreshed once for the whole list, however many drivers it names,
        // and not at all when there are none.
        EXPECT_EQ(odswiezen, c.kierowcy.isEmpty() ? 0 : 1);
    }
}

// Checks the two date helpers on their own, without a run.
TEST_F(ObslAutoRaportyTest, DateTextsLeaveOutMidnightAndWeeksStartOnMonday)
{
    const auto t = [](int y, int m, int d, int h, int mi) {
        return velmo::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, mi)));
    };
    EXPECT_EQ(TOObslAutoRaporty::TekstDatyCzasu(t(2026, 12, 16, 0, 0)),
              QStringLiteral("2026-12-16"));
    // One minute past midnight is enough to bring the time back, with its seconds.
    EXPECT_EQ(TOObslAutoRaporty::TekstDatyCzasu(t(2026, 12, 16, 0, 1)),
              QStringLiteral("2026-12-16 00:01:00"));
    // Wednesday, Monday itself and Sunday (the end of the week)
    EXPECT_EQ(TOObslAutoRaporty::PoczatekTygodnia(t(2026, 12, 16, 13, 5)), t(2026, 12, 14, 0, 0));
    EXPECT_EQ(TOObslAutoRaporty::PoczatekTygodnia(t(2026, 12, 14, 0, 0)), t(2026, 12, 14, 0, 0));
    // Sunday 2026-12-20 belongs to the week that began on the 14th, not to the one that starts the
    // next day.
    EXPECT_EQ(TOObslAutoRaporty::PoczatekTygodnia(t(2026, 12, 20, 23, 59)), t(2026, 12, 14, 0, 0));
}

namespace {

// Builds the text of one signal record. Two calls with the same serial number and different names
// differ in the N0 field alone, so a test can tell which file a table was read from.
QByteArray sygnalAR(std::int32_t sn, const char *nazwa0)
{
    QByteArray b = "<SYGNALP>\r\n\t<SN>" + QByteArray::number(sn) + "</SN>\r\n";
    for (const char *f :
         {"RJ", "IDN", "O0", "O1", "OS", "N0", "N1", "NS", "I0", "I1", "IS", "A0", "A1", "AS"}) {
        // Fields the tests do not look at hold "0", so that every field of the record is present.
        QByteArray v = "0";
        if (qstrcmp(f, "RJ") == 0 || qstrcmp(f, "IDN") == 0)
            v = "1";
        else if (qstrcmp(f, "N0") == 0)
            v = nazwa0;
        else if (qstrcmp(f, "N1") == 0)
            v = "wl";
        b += QByteArray("\t<") + f + ">" + v + "</" + f + ">\r\n";
    }
    return b + "</SYGNALP>\r\n";
}

} // namespace

// The names of the definition must replace the stored ones during the run without being written
// into the program's own table files.
TEST_F(ObslAutoRaportyTest, DefinitionSignalsServeTheRunAndLeaveTheStoredFileAlone)
{
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
    // Both files describe serial number 10 under different names, "stacyjka" here and "drzwi" in
    // the definition, so the name read back tells the source.
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/SygnalyPoj.xml"), sygnalAR(10, "stacyjka")));
    ASSERT_TRUE(dir.write(QStringLiteral("AR_BazyXML/SygnalyPoj.xml"), sygnalAR(10, "drzwi")));
    const QByteArray zapisany = dir.read(QStringLiteral("BazyXML/demo/SygnalyPoj.xml"));
    // The run replaces the global table, so the former one is kept and put back at the end.
    const auto poprzednia = glowny::TabelaSygnalowPoj;

    g.TypRaportu = QStringLiteral("Przejazdy");
    zarejestruj(g.TypRaportu);
    TOObslAutoRaporty r(nullptr, uslugi());
    // The table is in place by the time the runner leaves phase -1, before any report is created.
    while (r.Faza() == -1)
        r.Krok();
    ASSERT_TRUE(glowny::TabelaSygnalowPoj);
    ASSERT_EQ(glowny::TabelaSygnalowPoj->LiczbaRekordow(), 1);
    EXPECT_EQ(glowny::TabelaSygnalowPoj->Rekord(0)->N0, QStringLiteral("drzwi"));
    // whatever the run saves of the table reaches neither the installation's file nor the
    // definition's, which stays as the starter left it
    EXPECT_TRUE(glowny::TabelaSygnalowPoj->Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("BazyXML/demo/SygnalyPoj.xml")), zapisany);
    EXPECT_FALSE(dir.exists(QStringLiteral("BazyXML/demo/SygnalyPoj.bin")));
    EXPECT_EQ(dir.read(QStringLiteral("AR_BazyXML/SygnalyPoj.xml")), sygnalAR(10, "drzwi"));
    EXPECT_FALSE(dir.exists(QStringLiteral("AR_BazyXML/SygnalyPoj.bin")));

    // the next run of the folder reads its own definition's names, and only those
    ASSERT_TRUE(dir.write(QStringLiteral("AR_BazyXML/SygnalyPoj.xml"), sygnalAR(11, "plandeka")));
    TOObslAutoRaporty drugi(nullptr, uslugi());
    while (drugi.Faza() == -1)
        drugi.Krok();
    // Exactly one record: the names of the run before are replaced, not added to.
    ASSERT_EQ(glowny::TabelaSygnalowPoj->LiczbaRekordow(), 1);
    EXPECT_EQ(glowny::TabelaSygnalowPoj->Rekord(0)->SN, 11);
    EXPECT_EQ(glowny::TabelaSygnalowPoj->Rekord(0)->N0, QStringLiteral("plandeka"));
    glowny::TabelaSygnalowPoj = poprzednia;
}
