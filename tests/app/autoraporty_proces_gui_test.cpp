// The unattended periodic-report run end to end: the program started as a process in a fresh
// program folder ("velmo AutoRaporty", offscreen), its AutoRP.cfg and definition folder written
// here as an outside starter writes them, logged in at the emulator in this process and mailing
// through the loopback SMTP receiver; then the exit code, the marker files, the trace and what
// the receiver got, checked against the simulation's own record.
#include "core/AutoRaporty.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "fleetsim/FleetServer.h"
#include "reporting/trips/EV_Przej_Opcje.h"
#include "support/RecordingPaintDevice.h"
#include "support/SmtpReceiver.h"
#include "support/TestSupport.h"
#include "tables/BXML_SygnalyPoj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <memory>

using velmo::test::SmtpReceiver;

namespace {

constexpr double kSekundaAR = 1.0 / 86400;

struct PrzebiegProcesu
{
    bool zakonczony = false;
    int kod = -1;
    QString bledy; // the program's stderr
};

class AutoRaportyProces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // the run's day, the done file's day and the period below must be one day
        velmo::test::awayFromMidnight(300);
        fleetsim::Options o;
        o.vehicles = 6;
        // the areas' file is prepared at once: the import's transfer waits no polling rounds
        o.preparedFileNotReady = 0;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::installLogos(dir.path());
        teraz = velmo::now();
        dzis = int(velmo::dayNumber(teraz));
        // two whole past days ending on a working day, so that the fleet drove in them
        ostatni = dzis - 2;
        while (velmo::toQDateTime(ostatni).date().dayOfWeek() > 5)
            --ostatni;
        pierwszy = ostatni - 1;
    }
    void TearDown() override { server->stop(); }

    // A text file of the folder rules: Windows-1250, every line ending in CR LF.
    void zapiszLinie(const QString &plik, const QStringList &linie) const
    {
        QByteArray b;
        for (const QString &l : linie)
            b += velmo::toCp1250(l) + "\r\n";
        QDir().mkpath(QFileInfo(dir.file(plik)).absolutePath());
        ASSERT_TRUE(dir.write(plik, b)) << plik.toStdString();
    }
    QString katalogDefinicji(const QString &nazwa) const
    {
        return QStringLiteral("AR/") + nazwa + QLatin1Char('/');
    }
    // The definition folder of a daily report for the vehicles' serial numbers.
    void definicja(const QString &nazwa, const QString &typ, const QString &dokumenty,
                   const QString &wiadomosc, const QStringList &adresy,
                   const QList<std::int32_t> &sn) const
    {
        const QString k = katalogDefinicji(nazwa);
        zapiszLinie(k + QStringLiteral("opis.txt"),
                    {QStringLiteral("TypRaportu = \"%1\"").arg(typ),
                     QStringLiteral("Okres = \"Dzienny\""),
                     QStringLiteral("DziennyDni = \"Pn,Wt,Śr,Cw,Pt\""),
                     QStringLiteral("DziennyZakres = \"Ostatnia doba\""),
                     QStringLiteral("Dokumenty = \"%1\"").arg(dokumenty),
                     QStringLiteral("NazwaWiadomosci \"%1\"").arg(wiadomosc)});
        zapiszLinie(k + QStringLiteral("adresy.txt"), adresy);
        QStringList linieSn;
        for (std::int32_t s : sn)
            linieSn << QString::number(s);
        zapiszLinie(k + QStringLiteral("pojazdy.txt"), linieSn);
        zapiszLinie(k + QStringLiteral("TrescNaKoncu.txt"),
                    {QStringLiteral("Wiadomość wysłana automatycznie.")});
    }
    // AutoRP.cfg of the run: the name, the server and its login, the period, the vehicle lines.
    void autoRP(const QString &nazwa, const QStringList &pojazdy) const
    {
        QStringList l{nazwa,
                      QStringLiteral("http://127.0.0.1:%1").arg(server->port()),
                      QStringLiteral("demo"),
                      QStringLiteral("demo"),
                      QString::fromLatin1(Robocze::DataCzasTekst(pierwszy)),
                      QString::fromLatin1(Robocze::DataCzasTekst(ostatni + 86399 * kSekundaAR))};
        zapiszLinie(QStringLiteral("AutoRP.cfg"), l + pojazdy);
    }
    void config(int portSmtp, const QStringList &dalsze = {}) const
    {
        zapiszLinie(QStringLiteral("config.cfg"),
                    QStringList{QStringLiteral("KatalogAutoRaportow = \"%1\"")
                                        .arg(dir.file(QStringLiteral("AR/"))),
                                QStringLiteral("SMTP_Serwer = \"127.0.0.1\""),
                                QStringLiteral("SMTP_Port = \"%1\"").arg(portSmtp),
                                QStringLiteral("SMTP_AdresSwoj = \"raporty@firma.pl\"")}
                            + dalsze);
    }
    PrzebiegProcesu uruchom() const
    {
        QProcess p;
        // interactive: a modal window would wait for a user who is not there, and the run with it
        QProcessEnvironment env = velmo::test::programEnvironment(dir.path(), true);
        env.insert(QStringLiteral("VELMO_TEST_KROK_AUTORP_MS"), QStringLiteral("40"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELMO_BINARY), {QStringLiteral("AutoRaporty")});
        PrzebiegProcesu w;
        w.zakonczony = p.waitForFinished(200000);
        if (!w.zakonczony) {
            p.kill();
            p.waitForFinished(10000);
        }
        w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        w.bledy = QString::fromUtf8(p.readAllStandardError());
        return w;
    }
    // The run's trace texts, from the main window's creation of the runner on.
    QStringList slad() const
    {
        QStringList out;
        bool run = false;
        for (const QString &l : velmo::fromCp1250(dir.read(QStringLiteral("TraceAutoRP.txt")))
                                        .split(QStringLiteral("\r\n"))) {
            const QString t = l.mid(21); // "yyyy-mm-dd hh:mm:ss: "
            run = run || t == QStringLiteral("INIT_ObslAutoraporty");
            if (run && !l.isEmpty())
                out << t;
        }
        return out;
    }
    // What every run traces up to its report's first line.
    QStringList poczatekSladu(const QString &nazwa) const
    {
        return {QStringLiteral("INIT_ObslAutoraporty"), QStringLiteral("  Import BXML"),
                QStringLiteral("  Import OpisyPoj"),    QStringLiteral("  Import Korytarze"),
                QStringLiteral("  Import Faktury"),     QStringLiteral("  Import DniSpec"),
                QStringLiteral("  Import Kierowcy"),    QStringLiteral("  Import Obszary"),
                QStringLiteral("  Import WeWirt"),      QStringLiteral("  Import STOP"),
                QStringLiteral("START ") + nazwa};
    }
    QString tekstOkresu(TDateTime t) const
    {
        return QString::fromLatin1(velmo::msOfDay(t) == 0 ? Robocze::DataTekst(t)
                                                          : Robocze::DataCzasTekst(t));
    }
    const fleetsim::VehicleSpec &pojazd(int vi) const
    {
        return server->fleet().vehicles()[std::size_t(vi)];
    }
    const fleetsim::DayTruth &prawda(int vi, int dzien) const
    {
        return server->fleet().day(vi, dzien)->truth;
    }
    // The drives of the period, none of them through a night or with a halt inside it (which
    // the trips report shows in pieces).
    bool jezdziWOkresie(int vi) const
    {
        if (pojazd(vi).halts || prawda(vi, pierwszy - 1).night)
            return false;
        bool jazdy = false;
        for (int d = pierwszy; d <= ostatni; ++d) {
            if (prawda(vi, d).night)
                return false;
            jazdy = jazdy || !prawda(vi, d).drives.empty();
        }
        return jazdy;
    }
    QString sciezkaTemp(const QString &plik) const
    {
        return QDir::cleanPath(dir.file(QStringLiteral("Temp/") + plik));
    }
    void ustawAdresPojazdu(std::int32_t sn, const std::string &adres)
    {
        server->state().shared([&](fleetsim::SharedState &s) {
            s.vehicles[sn].values["EMAIL"] = adres;
            return 0;
        });
    }

    velmo::test::TempProgramFolder dir;
    std::unique_ptr<fleetsim::FleetServer> server;
    TDateTime teraz = 0;
    int dzis = 0, pierwszy = 0, ostatni = 0;
};

// The rows of a report's CSV file: cells split at ";" outside double quotes.
QList<QStringList> wierszeCsvAR(const QByteArray &plik)
{
    QList<QStringList> out;
    for (const QString &linia : velmo::fromCp1250(plik).split(QStringLiteral("\r\n"))) {
        if (linia.isEmpty())
            continue;
        QStringList komorki{QString()};
        bool cudzyslow = false;
        for (const QChar c : linia) {
            if (c == u'"')
                cudzyslow = !cudzyslow;
            else if (c == u';' && !cudzyslow)
                komorki << QString();
            else
                komorki.last() += c;
        }
        out << komorki;
    }
    return out;
}

// One signal definition of a digital input, as the vehicle-signals table keeps it.
std::unique_ptr<TRekSygnalyPoj> sygnalAR(std::int32_t sn, std::int32_t wejscie, const QString &n0,
                                         const QString &n1)
{
    auto r = std::make_unique<TRekSygnalyPoj>();
    r->SN = sn;
    r->RJ = 1;
    r->IDN = wejscie;
    r->O0 = 0;
    r->O1 = 1;
    r->N0 = n0;
    r->N1 = n1;
    r->NS = n1;
    return r;
}

} // namespace

// Two vehicles, one named by its serial number and one by its driver, over two past days: the
// trips and their stops as PDF and CSV, attached in the run's order, the files the receiver got
// byte for byte, their drives those of the simulation; the inputs named by the definition's
// signals, and the installation's own signals file left as it was.
TEST_F(AutoRaportyProces, PrzejazdyOfAVehicleAndADriversVehicleArriveAsTheSimulationDroveThem)
{
    SmtpReceiver smtp({});
    ASSERT_TRUE(smtp.started());
    config(smtp.port());

    // a vehicle with its cargo door opened in the period, and another whose own driver put his
    // card into it since the period began (and into no other vehicle)
    const auto otwarcia = [&](int vi) {
        std::vector<fleetsim::EventRecord> e;
        server->fleet().events(vi, pierwszy, ostatni + 1 - kSekundaAR, teraz, e);
        return std::count_if(e.begin(), e.end(),
                             [](const auto &r) { return (r.Flagi2 & 2u) && (r.Wejscia & 2); });
    };
    const auto kierowcaOdPoczatku = [&](int vi) -> std::int32_t {
        const fleetsim::VehicleSpec &v = pojazd(vi);
        if (v.relievedBy >= 0 || v.relievesTruck >= 0 || v.drivers.empty())
            return 0;
        for (const fleetsim::CardInsertion &c : server->fleet().lastCardInsertions(vi, teraz, 62))
            if (c.driver == v.drivers[0].id && c.time >= pierwszy)
                return c.driver;
        return 0;
    };
    int a = -1, b = -1;
    for (int i = 0; i < 6 && a < 0; ++i)
        if (jezdziWOkresie(i) && otwarcia(i) > 0)
            a = i;
    ASSERT_GE(a, 0);
    for (int i = 0; i < 6 && b < 0; ++i)
        if (i != a && jezdziWOkresie(i) && kierowcaOdPoczatku(i) != 0)
            b = i;
    ASSERT_GE(b, 0);
    const std::int32_t kierowca = kierowcaOdPoczatku(b);

    // the starter puts the definition's report options into the program folder: the trips
    // report with many vehicles at once
    TRekOpcjePrzej opcje;
    EV_Przej_Opcje::OpcjeDomyslne(opcje);
    opcje.ustawPrzelacznik(TRekOpcjePrzej::WielePojazdow, true);
    ASSERT_TRUE(dir.write(QString::fromLatin1(EV_Przej_Opcje::kPlik), opcje.bajty()));

    const QString nazwa = QStringLiteral("PrzejazdyFloty");
    definicja(nazwa, QStringLiteral("Przejazdy"), QStringLiteral("PDF,CSV"),
              QStringLiteral("Przejazdy floty"),
              {QStringLiteral("kierownik@firma.pl"), QStringLiteral("biuro@firma.pl")},
              {pojazd(a).sn});
    ASSERT_TRUE(dir.write(katalogDefinicji(nazwa) + QString::fromLatin1(EV_Przej_Opcje::kPlik),
                          opcje.bajty()));
    // the definition's signal names beside the installation's own ones
    const QString drzwi0 = QStringLiteral("Drzwi naczepy zamk."),
                  drzwi1 = QStringLiteral("Drzwi naczepy otw.");
    // (the installation's own table file as the table writes it; the definition's the text file
    // of the folder rules)
    const QString plikSygnalow
            = QStringLiteral("BazyXML/") + nazwa + QStringLiteral("/SygnalyPoj.bin");
    QByteArray sygnalyDefinicji;
    {
        QDir().mkpath(dir.file(QStringLiteral("BazyXML/") + nazwa));
        TOBXML_SygnalyPoj definicji(nullptr, dir.file(QStringLiteral("AR_BazyXML/")));
        TOBXML_SygnalyPoj wlasne(nullptr, dir.file(QStringLiteral("BazyXML/") + nazwa + u'/'));
        for (const int vi : {a, b}) {
            definicji.Dodaj(sygnalAR(pojazd(vi).sn, 2, drzwi0, drzwi1));
            wlasne.Dodaj(sygnalAR(pojazd(vi).sn, 2, QStringLiteral("Stare drzwi zamk."),
                                  QStringLiteral("Stare drzwi otw.")));
        }
        definicji.Sortuj();
        wlasne.Sortuj();
        QString blad;
        ASSERT_TRUE(definicji.TekstPliku(sygnalyDefinicji, blad)) << blad.toStdString();
        ASSERT_TRUE(dir.write(QStringLiteral("AR_BazyXML/SygnalyPoj.xml"), sygnalyDefinicji));
        ASSERT_TRUE(wlasne.Zapisz());
    }
    const QByteArray wlasneSygnaly = dir.read(plikSygnalow);
    ASSERT_FALSE(wlasneSygnaly.isEmpty());

    autoRP(nazwa, {QString::number(pojazd(a).sn), QStringLiteral("999999"),
                   QStringLiteral("K") + QString::number(kierowca)});
    const TDateTime start = velmo::now();
    const PrzebiegProcesu p = uruchom();
    ASSERT_TRUE(p.zakonczony) << "the run did not end";
    EXPECT_EQ(p.kod, 0) << p.bledy.toStdString();

    // the marker files
    EXPECT_EQ(dir.read(QStringLiteral("resar_ok.txt")), QByteArray("ok\r\n"));
    const QByteArray lastGen = dir.read(katalogDefinicji(nazwa) + QStringLiteral("LastGen.txt"));
    ASSERT_TRUE(lastGen.endsWith("\r\n")) << lastGen.toStdString();
    const auto koniecRunu = velmo::czytajDateCzasPlatformy(lastGen.chopped(2));
    ASSERT_TRUE(koniecRunu);
    EXPECT_GE(*koniecRunu, start - 1 * kSekundaAR);
    EXPECT_LE(*koniecRunu, velmo::now() + kSekundaAR);
    EXPECT_TRUE(velmo::czytajDateCzasPlatformy(dir.read(QStringLiteral("wdt.txt")).trimmed()));
    EXPECT_FALSE(dir.exists(QStringLiteral("ur.bin")));

    const QStringList pliki = {sciezkaTemp(QStringLiteral("Przejazdy.pdf")),
                               sciezkaTemp(QStringLiteral("Przejazdy_Postoje.pdf")),
                               sciezkaTemp(QStringLiteral("Przejazdy.csv")),
                               sciezkaTemp(QStringLiteral("Przejazdy_Postoje.csv"))};
    QStringList oczekiwany = poczatekSladu(nazwa);
    oczekiwany << QStringLiteral("  Przejazdy") << QStringLiteral("  Il. Pojazdow: 2")
               << QStringLiteral("  Od: ") + tekstOkresu(pierwszy)
               << QStringLiteral("  Do: ") + tekstOkresu(ostatni + 86399 * kSekundaAR)
               << QStringLiteral("  Start przeliczeń") << QStringLiteral("  Stop przeliczeń");
    for (const QString &f : pliki)
        oczekiwany << QStringLiteral("  Generacja pliku: ") + f;
    oczekiwany << QStringLiteral("        WysMail: kierownik@firma.pl")
               << QStringLiteral("        WysMail: biuro@firma.pl") << QStringLiteral("     OK")
               << QStringLiteral("KONIEC") << QStringLiteral("DESTROY");
    EXPECT_EQ(slad(), oczekiwany) << slad().join(u'\n').toStdString();
    // the driver's vehicles came from the server's card sightings
    EXPECT_EQ(server->log().entriesFor("GetKierTacho").size(), 1u);

    // one message, its four attachments in the run's order, each the file in Temp/
    const QList<QJsonObject> wiadomosci = smtp.messages();
    ASSERT_EQ(wiadomosci.size(), 1);
    EXPECT_EQ(
            wiadomosci[0].value(QStringLiteral("rcpt_tos")).toArray().toVariantList(),
            (QVariantList{QStringLiteral("kierownik@firma.pl"), QStringLiteral("biuro@firma.pl")}));
    const QJsonObject m
            = SmtpReceiver::readBack(wiadomosci[0].value(QStringLiteral("eml")).toString());
    EXPECT_EQ(m.value(QStringLiteral("decoded"))
                      .toObject()
                      .value(QStringLiteral("Subject"))
                      .toString(),
              QStringLiteral("Przejazdy floty"));
    QStringList nazwyZalacznikow;
    for (const QJsonValue &v : m.value(QStringLiteral("parts")).toArray()) {
        const QJsonObject czesc = v.toObject();
        if (czesc.value(QStringLiteral("filename")).isString()) {
            const QString n = czesc.value(QStringLiteral("filename")).toString();
            nazwyZalacznikow << n;
            EXPECT_EQ(QByteArray::fromHex(
                              czesc.value(QStringLiteral("data_hex")).toString().toLatin1()),
                      dir.read(QStringLiteral("Temp/") + n))
                    << n.toStdString();
        } else {
            EXPECT_TRUE(czesc.value(QStringLiteral("text"))
                                .toString()
                                .contains(QStringLiteral("Wiadomość wysłana automatycznie.")));
        }
    }
    EXPECT_EQ(nazwyZalacznikow,
              (QStringList{QStringLiteral("Przejazdy.pdf"), QStringLiteral("Przejazdy_Postoje.pdf"),
                           QStringLiteral("Przejazdy.csv"),
                           QStringLiteral("Przejazdy_Postoje.csv")}));

    // the trips file and its PDF: each vehicle under its heading, with the drives of the
    // simulated days
    const velmo::test::PdfContents pdf = velmo::test::readPdf(pliki[0]);
    ASSERT_TRUE(pdf.loaded);
    const QList<QStringList> csv = wierszeCsvAR(dir.read(QStringLiteral("Temp/Przejazdy.csv")));
    const auto kolumna = [&](const QString &naglowek) {
        for (const QStringList &w : csv)
            if (w.value(0) == QStringLiteral("Opis"))
                return int(w.indexOf(naglowek));
        return -1;
    };
    const int kPoczatek = kolumna(QStringLiteral("Początek")),
              kKoniec = kolumna(QStringLiteral("Koniec"));
    ASSERT_GT(kPoczatek, 0);
    ASSERT_GT(kKoniec, 0);
    struct JazdaCsv
    {
        TDateTime od, doKonca;
        QString lp, poczatek, koniec;
    };
    QStringList naglowki;
    std::map<QString, std::vector<JazdaCsv>> jazdy;
    std::map<QString, QStringList> wejscia;
    for (const QStringList &w : csv) {
        const QString opis = w.value(0);
        if (opis.startsWith(QStringLiteral("Pojazd: "))) {
            naglowki << opis.mid(8);
            continue;
        }
        if (naglowki.isEmpty())
            continue;
        if (opis == QStringLiteral("Jazda")) {
            const auto od = velmo::czytajDateCzasPlatformy(velmo::toCp1250(w.value(kPoczatek)));
            const auto doKonca = velmo::czytajDateCzasPlatformy(velmo::toCp1250(w.value(kKoniec)));
            ASSERT_TRUE(od && doKonca) << w.join(u';').toStdString();
            jazdy[naglowki.last()].push_back(
                    {*od, *doKonca, w.value(1), w.value(kPoczatek), w.value(kKoniec)});
        } else if (w.value(kPoczatek).size() == 19 && w.value(1).isEmpty()) {
            wejscia[naglowki.last()] << opis;
        }
    }
    const QString nazwaA = QString::fromStdString(pojazd(a).name);
    const QString nazwaB = QString::fromStdString(pojazd(b).name);
    EXPECT_EQ(naglowki, (QStringList{nazwaA, nazwaB}));
    const auto blisko = [](double x, double y) {
        return std::abs(x - y) < 1.5 * kSekundaAR;
    };
    for (const int vi : {a, b}) {
        const QString n = QString::fromStdString(pojazd(vi).name);
        SCOPED_TRACE(n.toStdString());
        std::size_t wPrawdzie = 0;
        for (int d = pierwszy; d <= ostatni; ++d)
            for (const fleetsim::DriveTruth &dr : prawda(vi, d).drives) {
                ++wPrawdzie;
                EXPECT_TRUE(std::any_of(jazdy[n].begin(), jazdy[n].end(),
                                        [&](const JazdaCsv &j) {
                                            return blisko(j.od, dr.start)
                                                   && blisko(j.doKonca, dr.end);
                                        }))
                        << "drive at " << Robocze::DataCzasTekst(dr.start).constData();
            }
        EXPECT_GT(wPrawdzie, 0u);
        EXPECT_EQ(jazdy[n].size(), wPrawdzie);
        // the PDF's rows of the same drives
        for (const JazdaCsv &j : jazdy[n]) {
            const QString wiersz = QStringLiteral("Jazda") + j.lp + j.poczatek + j.koniec;
            bool jest = false;
            for (int s = 0; s < pdf.pageCount && !jest; ++s)
                jest = pdf.pageHas(s, wiersz);
            EXPECT_TRUE(jest) << wiersz.toStdString();
        }
    }
    bool naglowekWPdf = false;
    for (int s = 0; s < pdf.pageCount && !naglowekWPdf; ++s)
        naglowekWPdf = pdf.pageHas(s, QStringLiteral("Pojazd: ") + nazwaB);
    EXPECT_TRUE(naglowekWPdf);
    // the cargo door's rows under the definition's name, one for each opening
    EXPECT_EQ(wejscia[nazwaA].count(drzwi0), otwarcia(a))
            << wejscia[nazwaA].join(u'|').toStdString();
    for (const auto &[n, lista] : wejscia)
        for (const QString &opis : lista)
            EXPECT_FALSE(opis == QStringLiteral("We2") || opis.startsWith(QStringLiteral("Stare")))
                    << opis.toStdString();

    // the installation's own signals file is as it was, and so is the definition's
    EXPECT_EQ(dir.read(plikSygnalow), wlasneSygnaly);
    EXPECT_EQ(dir.read(QStringLiteral("AR_BazyXML/SygnalyPoj.xml")), sygnalyDefinicji);
    EXPECT_EQ(server->log().entriesFor("PodajDefinicjeSygnalow").size(), 0u);
}

// The operation report for three vehicles of which the second was already sent today: one
// message for each of the others, each with its vehicle's report, its name in the subject and its
// own address among the recipients; the done file lists all three.
TEST_F(AutoRaportyProces, EksploatacjaSumaSendsEachVehicleNotDoneTodayToItsOwnAddressToo)
{
    SmtpReceiver smtp({});
    ASSERT_TRUE(smtp.started());
    config(smtp.port());
    const int v[] = {0, 1, 2};
    for (const int vi : v)
        ustawAdresPojazdu(pojazd(vi).sn, "auto" + std::to_string(vi) + "@flota.pl");
    const QString nazwa = QStringLiteral("EksploatacjaFloty");
    definicja(nazwa, QStringLiteral("Eksploatacja Suma"), QStringLiteral("PDF,CSV"),
              QStringLiteral("Eksploatacja floty"), {QStringLiteral("kierownik@firma.pl")},
              {pojazd(0).sn, pojazd(1).sn, pojazd(2).sn});
    autoRP(nazwa, {QString::number(pojazd(0).sn), QString::number(pojazd(1).sn),
                   QString::number(pojazd(2).sn)});
    const QString plikObsluzonych = QStringLiteral("EksploatacjaDone/") + nazwa
                                    + QString::fromLatin1(Robocze::DataTekst(teraz))
                                    + QStringLiteral(".txt");
    zapiszLinie(plikObsluzonych, {QString::number(pojazd(1).id)});

    const PrzebiegProcesu p = uruchom();
    ASSERT_TRUE(p.zakonczony) << "the run did not end";
    EXPECT_EQ(p.kod, 0) << p.bledy.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("resar_ok.txt")), QByteArray("ok\r\n"));
    EXPECT_TRUE(dir.exists(katalogDefinicji(nazwa) + QStringLiteral("LastGen.txt")));
    EXPECT_EQ(dir.read(plikObsluzonych), QByteArray::number(pojazd(1).id) + "\r\n"
                                                 + QByteArray::number(pojazd(0).id) + "\r\n"
                                                 + QByteArray::number(pojazd(2).id) + "\r\n");

    const QStringList pliki = {sciezkaTemp(QStringLiteral("EksploatacjaSuma.pdf")),
                               sciezkaTemp(QStringLiteral("EksploatacjaSuma.csv"))};
    QStringList oczekiwany = poczatekSladu(nazwa);
    oczekiwany << QStringLiteral("  Eksploatacja Suma") << QStringLiteral("  Il. Pojazdow: 3")
               << QStringLiteral("  Od: ") + tekstOkresu(pierwszy)
               << QStringLiteral("  Do: ") + tekstOkresu(ostatni + 86399 * kSekundaAR);
    for (const int vi : v) {
        oczekiwany << QStringLiteral("  Start przeliczeń: %1").arg(vi);
        if (vi == 1) {
            oczekiwany << QStringLiteral("    Ten pojazd juz obsluzono");
            continue;
        }
        oczekiwany << QStringLiteral("  Stop przeliczeń");
        for (const QString &f : pliki)
            oczekiwany << QStringLiteral("  Generacja pliku: ") + f;
        oczekiwany << QStringLiteral("        WysMail: kierownik@firma.pl")
                   << QStringLiteral("        WysMail do kier: auto%1@flota.pl").arg(vi)
                   << QStringLiteral("     OK");
    }
    oczekiwany << QStringLiteral("KONIEC") << QStringLiteral("DESTROY");
    EXPECT_EQ(slad(), oczekiwany) << slad().join(u'\n').toStdString();

    const QList<QJsonObject> wiadomosci = smtp.messages();
    ASSERT_EQ(wiadomosci.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const int vi = i == 0 ? 0 : 2;
        const QString n = QString::fromStdString(pojazd(vi).name);
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(wiadomosci[i].value(QStringLiteral("rcpt_tos")).toArray().toVariantList(),
                  (QVariantList{QStringLiteral("kierownik@firma.pl"),
                                QStringLiteral("auto%1@flota.pl").arg(vi)}));
        const QJsonObject m
                = SmtpReceiver::readBack(wiadomosci[i].value(QStringLiteral("eml")).toString());
        EXPECT_EQ(m.value(QStringLiteral("decoded"))
                          .toObject()
                          .value(QStringLiteral("Subject"))
                          .toString(),
                  QStringLiteral("Eksploatacja floty Pojazd: ") + n);
        QStringList nazwyZalacznikow;
        for (const QJsonValue &c : m.value(QStringLiteral("parts")).toArray()) {
            const QJsonObject czesc = c.toObject();
            if (!czesc.value(QStringLiteral("filename")).isString())
                continue;
            nazwyZalacznikow << czesc.value(QStringLiteral("filename")).toString();
            const QByteArray dane = QByteArray::fromHex(
                    czesc.value(QStringLiteral("data_hex")).toString().toLatin1());
            if (nazwyZalacznikow.last().endsWith(QStringLiteral(".pdf"))) {
                // the vehicle's own report
                const QString kopia = dir.file(QStringLiteral("zalacznik%1.pdf").arg(i));
                ASSERT_TRUE(dir.write(QStringLiteral("zalacznik%1.pdf").arg(i), dane));
                const velmo::test::PdfContents pdf = velmo::test::readPdf(kopia);
                ASSERT_TRUE(pdf.loaded);
                EXPECT_TRUE(pdf.pageHas(0, n)) << pdf.pageTexts.value(0).toStdString();
            } else {
                EXPECT_TRUE(velmo::fromCp1250(dane).contains(n));
            }
        }
        EXPECT_EQ(nazwyZalacznikow, (QStringList{QStringLiteral("EksploatacjaSuma.pdf"),
                                                 QStringLiteral("EksploatacjaSuma.csv")}));
    }
}

// "Przeliczenie": the server recalculates the vehicles' data from the Monday of the period's week
// on; no report file, no message, no LastGen.txt.
TEST_F(AutoRaportyProces, PrzeliczenieRecalculatesFromTheMondayOfThePeriodsWeek)
{
    SmtpReceiver smtp({});
    ASSERT_TRUE(smtp.started());
    config(smtp.port());
    const QString nazwa = QStringLiteral("Przeliczenie");
    autoRP(nazwa, {QString::number(pojazd(3).sn), QString::number(pojazd(4).sn)});
    const QDate dzienOd = velmo::toQDateTime(pierwszy).date();
    const TDateTime poniedzialek = pierwszy - (dzienOd.dayOfWeek() - 1);

    const PrzebiegProcesu p = uruchom();
    ASSERT_TRUE(p.zakonczony) << "the run did not end";
    EXPECT_EQ(p.kod, 0) << p.bledy.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("resar_ok.txt")), QByteArray("ok\r\n"));
    EXPECT_FALSE(dir.exists(katalogDefinicji(nazwa) + QStringLiteral("LastGen.txt")));
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_FALSE(dir.exists(QStringLiteral("TraceMail.txt")));

    QStringList oczekiwany = poczatekSladu(nazwa);
    oczekiwany << QStringLiteral("  Przeliczenie danych pojazdów")
               << QStringLiteral("  Il. Pojazdow: 2")
               << QStringLiteral("  Od: ") + tekstOkresu(poniedzialek)
               << QStringLiteral("  Do: ") + tekstOkresu(ostatni + 86399 * kSekundaAR)
               << QStringLiteral("  Start przeliczeń") << QStringLiteral("  Stop przeliczeń")
               << QStringLiteral("KONIEC") << QStringLiteral("DESTROY");
    EXPECT_EQ(slad(), oczekiwany) << slad().join(u'\n').toStdString();

    // one recalculation job of both vehicles; the statistics report asks its days from two
    // before its start, which the run set to the Monday
    const auto zlecenia = server->log().entriesFor("WyznaczEventyDlaWieluPojazdow");
    ASSERT_EQ(zlecenia.size(), 1u);
    std::map<std::string, std::string> tagi(zlecenia[0].tags.begin(), zlecenia[0].tags.end());
    EXPECT_EQ(tagi["SN"], std::to_string(pojazd(3).sn) + "," + std::to_string(pojazd(4).sn));
    EXPECT_EQ(tagi["OKRESOD"], Robocze::DataCzasTekstXML(poniedzialek - 2).toStdString());
    EXPECT_EQ(tagi["OKRESDO"], Robocze::DataCzasTekstXML(ostatni).toStdString());
    EXPECT_EQ(zlecenia[0].status, 200);
    EXPECT_FALSE(server->log().entriesFor("WEDWP_Progress").empty());
}

// A receiver that refuses the message: the report was made but not delivered, and the starter is
// told so.
TEST_F(AutoRaportyProces, ARefusedMessageEndsWithFailureAndNoResult)
{
    SmtpReceiver::Options o;
    o.refuseData = true;
    SmtpReceiver smtp(o);
    ASSERT_TRUE(smtp.started());
    config(smtp.port());
    int vi = -1;
    for (int i = 0; i < 6 && vi < 0; ++i)
        if (jezdziWOkresie(i))
            vi = i;
    ASSERT_GE(vi, 0);
    const QString nazwa = QStringLiteral("PrzejazdyOdrzucone");
    definicja(nazwa, QStringLiteral("Przejazdy"), QStringLiteral("PDF"),
              QStringLiteral("Przejazdy"), {QStringLiteral("kierownik@firma.pl")}, {pojazd(vi).sn});
    autoRP(nazwa, {QString::number(pojazd(vi).sn)});

    const PrzebiegProcesu p = uruchom();
    ASSERT_TRUE(p.zakonczony) << "the run did not end";
    EXPECT_EQ(p.kod, 1) << p.bledy.toStdString();
    EXPECT_FALSE(dir.exists(QStringLiteral("resar_ok.txt")));
    EXPECT_FALSE(dir.exists(katalogDefinicji(nazwa) + QStringLiteral("LastGen.txt")));
    EXPECT_FALSE(dir.exists(QStringLiteral("ur.bin")));
    EXPECT_TRUE(smtp.messages().isEmpty());

    const QStringList s = slad();
    ASSERT_GE(s.size(), 5);
    EXPECT_EQ(s.mid(s.size() - 5, 2),
              (QStringList{QStringLiteral("  Generacja pliku: ")
                                   + sciezkaTemp(QStringLiteral("Przejazdy_Postoje.pdf")),
                           QStringLiteral("        WysMail: kierownik@firma.pl")}))
            << s.join(u'\n').toStdString();
    EXPECT_TRUE(s[s.size() - 3].startsWith(QStringLiteral("     Error SendMail: ")))
            << s[s.size() - 3].toStdString();
    EXPECT_EQ(s.mid(s.size() - 2),
              (QStringList{QStringLiteral("KONIEC"), QStringLiteral("DESTROY")}));
    EXPECT_TRUE(velmo::fromCp1250(dir.read(QStringLiteral("TraceMail.txt")))
                        .contains(QStringLiteral("Error:")));
}
