// The download console's engine on a fake clock, against the company-card bridge over the
// scripted reader and a scripted server: the job states and their failures, the start conditions,
// the scheduler's order, the authentication relays and switches, the transmission poll with the
// past downloads it stores, and a timer event that arrives while a server call runs.
#include "tacho/ZadaniaDDD.h"

#include "platform/ScriptedCardReader.h"
#include "support/TestSupport.h"
#include "tacho/DDD_SMC.h"
#include "tacho/RamkiDDD.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace silnikddd_test {

using velmo::ScriptedCardReader;

using Z = TRekZadanieDDD;

// Drives the download console one timer event at a time and checks the job fields, the records
// sent, the reader calls, the titles and the written files. The fixture owns a clock, a scripted
// channel, a card bridge over a scripted reader and a temporary folder, and hands them to the
// console as services. A test adds jobs, puts them into a state, queues server records, then runs
// ticks; the tick number matters because frames, tests and transfers are looked at on different
// ticks. Times are in days, so a tick moves the clock by this constant.
constexpr TDateTime kSekunda = 1.0 / 86400;
constexpr TDateTime kStart = 46091.5; // 2026-03-10 12:00
constexpr std::int32_t kSN = 100002;
const QString kCzytnik = QStringLiteral("Virtual PCD 00 00");
const QString kTytulKarty = QStringLiteral("Pobieranie plików DDD   Karta połączona. Protokół:");
const QByteArray kSelect = QByteArray::fromHex("00A4020C020002");

// The mask given to a plain vehicle job; its start is expected to carry the same value, while a
// periodic card job's start is narrowed to one slot.
std::int32_t maskaPojazdu()
{
    return RamkiDDD::MaskaZadania(RamkiDDD::BitPrzeglad | RamkiDDD::BitCzynnosci);
}

// A record the console sent, as the server would see it.
struct Wyslany
{
    std::int32_t typ = 0;
    std::int32_t sn = 0;
    std::int32_t maska = 0; // of a start, as the console gave it
    QByteArray dane;        // a start's period, another record's data
};

// The server: a queue of records per vehicle for the frame fetches, a queue of answers for the
// reads of all vehicles, every record sent kept. `wTrakcie` runs inside every call, as a local
// event loop lets a timer event or a command in while the request waits.
class KanalSkryptowy : public IKanalDDD
{
public:
    std::map<std::int32_t, std::deque<TRekSterowanieDDD>> ramki;
    std::deque<std::vector<TRekSterowanieDDD>> wszystkie;
    int wynikWszystkich = WynikDDD::OK;
    std::vector<Wyslany> wyslane;
    // Counts the asking, also when no frame was queued, so tests can tell on which ticks a job was
    // polled.
    std::map<std::int32_t, int> pobrania;
    int odczytyWszystkich = 0;
    std::function<void()> wTrakcie;

    int WyslijRamkeCTRL(const TRekSterowanieDDD &r) override
    {
        wezwij();
        wyslane.push_back({r.TYP(), r.SN(), 0, r.Dane()});
        return WynikDDD::OK;
    }
    bool PobierzRamke(std::int32_t sn, TRekSterowanieDDD &ramka) override
    {
        // Runs the hook before the queue is touched, so that whatever it does to the console
        // happens while the call is still under way.
        wezwij();
        ++pobrania[sn];
        auto &q = ramki[sn];
        if (q.empty())
            return false;
        ramka = q.front();
        q.pop_front();
        return true;
    }
    int WyslijStart(std::int32_t sn, std::int32_t maska, QByteArrayView okres) override
    {
        wezwij();
        // Copies the view's bytes, because the record outlives the call and the caller's buffer
        // need not.
        wyslane.push_back({TRekSterowanieDDD::TypStart, sn, maska, okres.toByteArray()});
        return WynikDDD::OK;
    }
    int WyslijStop(std::int32_t sn) override
    {
        wezwij();
        wyslane.push_back({TRekSterowanieDDD::TypKoniec, sn, 0, {}});
        return WynikDDD::OK;
    }
    int CzytajWszystkie(std::vector<TRekSterowanieDDD> &lista) override
    {
        wezwij();
        ++odczytyWszystkich;
        // A failing read is counted but leaves the queue and the caller's list as they were.
        if (wynikWszystkich != WynikDDD::OK)
            return wynikWszystkich;
        // Adds to the list without clearing it. An empty queue is a good answer with no states,
        // not an error.
        if (!wszystkie.empty()) {
            lista.insert(lista.end(), wszystkie.front().begin(), wszystkie.front().end());
            wszystkie.pop_front();
        }
        return WynikDDD::OK;
    }

    std::vector<Wyslany> rodzaju(std::int32_t typ) const
    {
        std::vector<Wyslany> r;
        for (const Wyslany &w : wyslane)
            if (w.typ == typ)
                r.push_back(w);
        return r;
    }
    int ile(std::int32_t typ) const { return static_cast<int>(rodzaju(typ).size()); }

private:
    void wezwij()
    {
        // Calling an empty std::function throws, and the hook is empty unless a test sets it.
        if (wTrakcie)
            wTrakcie();
    }
};

// --- records of the server -----------------------------------------------------------------

TRekSterowanieDDD stan(std::int32_t sn, std::int32_t trans, std::int32_t kod,
                       const QByteArray &plik = {})
{
    // The answer's three parts are set apart: TRANS for progress or end, KOD for the result code,
    // the data for the file name on the server.
    TRekSterowanieDDD r = RamkiDDD::Rekord(TRekSterowanieDDD::TypStan, sn, plik);
    r.UstawTRANS(trans);
    r.UstawKOD(kod);
    return r;
}

// A card frame telling the protocol (byte 2 FC, T=1 in bit 0x10 of byte 4) with the command.
QByteArray ramkaKarty(bool t1, const QByteArray &komenda = kSelect)
{
    QByteArray r = QByteArray::fromHex("C5FC");
    // The third byte is the command's length plus 1: the 7 bytes of kSelect give 8. The fourth
    // carries the protocol bit, and the command follows at once.
    r.append(char(komenda.size() + 1)).append(char(t1 ? 0x10 : 0x00)).append(komenda);
    return r;
}

// A plain frame: M (byte 4) = the command's length + 2, the command from byte 7.
QByteArray ramkaZwykla(const QByteArray &komenda = kSelect)
{
    QByteArray r = QByteArray::fromHex("000000");
    // With the 7 bytes of kSelect the fourth byte is 9; two zero bytes then fill the gap up to the
    // command.
    r.append(char(komenda.size() + 2)).append(QByteArray::fromHex("0000")).append(komenda);
    return r;
}

// A protocol switch request for the protocol (bit 0 of its last byte).
QByteArray ramkaZmiany(int protokol)
{
    // Only the last byte differs. Any number other than 1 asks for T=0.
    return QByteArray::fromHex(protokol == 1 ? "80F1000300000001" : "80F1000300000000");
}

TRekSterowanieDDD rekord101(std::int32_t sn, const QByteArray &ramka)
{
    return RamkiDDD::Rekord(TRekSterowanieDDD::TypRamkaKarty, sn, ramka);
}

// --- the console on the fake clock ---------------------------------------------------------

struct Silnik
{
    velmo::test::TempProgramFolder folder;
    // Moved only by tik(); the console reads it through the Teraz service, so the ages and pauses
    // here do not depend on the real time.
    TDateTime teraz = kStart;
    KanalSkryptowy kanal;
    // Not owned: the bridge takes the reader over, and this pointer stays to script the card and
    // read the calls.
    ScriptedCardReader *czytnik = nullptr;
    std::unique_ptr<TODDD_SMC> karta;
    QStringList tytuly;
    int odswiezenia = 0;
    // This and the next option are read through lambdas at every question, so a test can still
    // change them after the console is built.
    bool rozlaczPoUwierz = false;
    bool autoProtokol = false;
    // every job's state time follows the clock (a live vehicle) while set
    bool swieze = true;
    std::map<std::int32_t, QString> nazwyKierowcow;
    int zapytaniaOKierowcow = 0; // the driver refresh's questions to the server
    // Declared last, so it is also destroyed first; it holds pointers to the members above and
    // lambdas on this object.
    std::unique_ptr<TKonsolaDDD> k;

    explicit Silnik(ScriptedCardReader::Card card = {})
    {
        auto r = std::make_unique<ScriptedCardReader>();
        czytnik = r.get();
        czytnik->setReaders({kCzytnik});
        czytnik->insertCard(kCzytnik, card);
        karta = std::make_unique<TODDD_SMC>(
                std::move(r), [this](const TRekSterowanieDDD &rek) { kanal.WyslijRamkeCTRL(rek); });
        TUslugiKonsoliDDD u;
        u.Teraz = [this] {
            return teraz;
        };
        u.Kanal = &kanal;
        u.Karta = karta.get();
        u.IndeksCzytnika = [] {
            return 0;
        };
        u.RozlaczPoUwierz = [this] {
            return rozlaczPoUwierz;
        };
        u.AutoProtokol = [this] {
            return autoProtokol;
        };
        u.NazwaKierowcy = [this](std::int32_t, std::int32_t id) {
            const auto it = nazwyKierowcow.find(id);
            return it == nazwyKierowcow.end() ? QString() : it->second;
        };
        u.KierowcyWPojezdzie = [this](std::int32_t, std::int32_t &, std::int32_t &) {
            ++zapytaniaOKierowcow;
            return 0;
        };
        u.UstawTytul = [this](const QString &t) {
            tytuly.append(t);
        };
        u.Odswiez = [this] {
            ++odswiezenia;
        };
        // Both folders are the temporary one, so the trace, the past downloads and ekranddd.bin
        // can all be read back from one place.
        u.FolderTabel = folder.path();
        u.FolderProgramu = folder.path();
        k = std::make_unique<TKonsolaDDD>(std::move(u));
    }
    // Ends the console while the channel, the card bridge and the folder it uses still exist.
    ~Silnik() { k.reset(); }

    Z &dodaj(std::int32_t sn, std::int32_t rodzaj, std::int32_t maska = maskaPojazdu())
    {
        // The list takes ownership of the pointer, so the reference returned stays good when more
        // jobs are added, but not after the job is removed.
        auto z = std::make_unique<Z>();
        z->IdPojazdu = sn;
        z->SN = sn;
        z->NazwaPojazdu = QStringLiteral("Pojazd %1").arg(sn);
        z->Rodzaj = rodzaj;
        z->Maska = maska;
        z->LimitProb = 3;
        z->Dni = 7;
        z->CzasStanu = teraz;
        // The same creation time for each job, so the scheduler falls back on names and list order
        // unless a test changes this or the order key.
        z->Utworzone = 46000;
        z->Protokol = 1;
        Z *p = k->Zadania().dodaj(std::move(z));
        k->BudujIndeks();
        return *p;
    }
    // A card job of the vehicle for the drivers (ids) in its slots, with their names.
    Z &dodajKarty(std::int32_t sn, std::int32_t rodzaj, std::int32_t id1, const QString &kier1,
                  std::int32_t id2 = 0, const QString &kier2 = {})
    {
        Z &z = dodaj(sn, rodzaj,
                     RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1 | RamkiDDD::BitKartaSlot2));
        z.IdKier1 = id1;
        z.Kier1 = kier1;
        z.IdKier2 = id2;
        z.Kier2 = kier2;
        // An id of 0 is an empty slot and must not become one of the job's drivers.
        if (id1 > 0)
            z.Kierowcy[0] = id1;
        if (id2 > 0)
            z.Kierowcy[1] = id2;
        nazwyKierowcow[id1] = kier1;
        nazwyKierowcow[id2] = kier2;
        return z;
    }

    void tik()
    {
        // The clock moves before the timer event, so the first tick runs at kStart plus one
        // second; periods that end at the present are expected with that second.
        teraz += kSekunda;
        // Without this a job would go stale: a state 180 s old no longer allows a start, which a
        // longer run of ticks would reach.
        if (swieze)
            for (const auto &z : k->Zadania().lista())
                z->CzasStanu = teraz;
        k->Timer1Timer();
    }
    void tiki(int n)
    {
        for (int i = 0; i < n; ++i)
            tik();
    }
    void doTiku(int n)
    {
        // Counts by the console's own ticks, so n is the tick to reach and not a number of further
        // ticks; nothing runs if it is already reached.
        while (k->Tik() < n)
            tik();
    }

    std::vector<Wyslany> starty() const { return kanal.rodzaju(TRekSterowanieDDD::TypStart); }
    int stopy() const { return kanal.ile(TRekSterowanieDDD::TypKoniec); }
    // The engine's lines of dbgTransDDD.txt (the past-download file's own lines left out).
    QStringList slady() const
    {
        QStringList out;
        const QString text = QString::fromUtf8(folder.read(QStringLiteral("dbgTransDDD.txt")));
        for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.startsWith(QStringLiteral("   WyszLastPobr"))
                || line.startsWith(QStringLiteral("    Znaleziono:"))
                || line.startsWith(QStringLiteral("   Zapis")))
                continue;
            out.append(line);
        }
        return out;
    }
    // Connects the card as a start would have, for a job put straight into a running state.
    void polacz(int protokol = 1)
    {
        // A failed assertion leaves only this helper, not the test. The calls are cleared so that
        // later counts see only what the engine did.
        ASSERT_TRUE(karta->Polacz(protokol, 0));
        czytnik->clearCalls();
    }
};

void ustawUwierzytelnianie(Z &z)
{
    // Sets what a start leaves behind: active, phase 1 and code 255, the value a job keeps until
    // the server reports a state.
    z.Aktywne = true;
    z.Faza = Z::FazaUwierzytelnianie;
    z.Kod = 255;
}

void ustawTransmisje(Z &z, std::int32_t trans = 1000)
{
    z.Aktywne = true;
    z.Faza = Z::FazaTransmisja;
    // The value last seen: a poll that brings another TRANS resets the idle time.
    z.Transmisja = trans;
    z.Licznik = trans;
    z.Kod = 0;
}

// --- the job states table, with the failures it leads to ----------------------------------------

TEST(SilnikDDD, EveryRowOfTheJobStatesTable)
{
    // The numbers compared after the last tick; przerwa is the job's own pause, przerwaGlobalna
    // the one that holds back the scheduler, both in seconds.
    struct Oczekiwane
    {
        bool aktywne;
        int faza, wynik, przerwa, przerwaGlobalna, starty, stopy;
    };
    struct Wiersz
    {
        const char *nazwa;
        // puts the job into the row's state and scripts what leaves it
        std::function<void(Silnik &, Z &)> przygotuj;
        int doTiku; // the event is handled on this tick
        Oczekiwane o;
        std::function<void(Silnik &, const Z &)> sprawdz;
    };
    // The tick numbers follow the engine's rhythm: frames of an authentication are fetched on even
    // ticks, a test is stepped on tick 5 and the transfers are polled on tick 15. The idle times
    // put in are counted back from that tick.
    const Wiersz wiersze[] = {
            {"waiting, the scheduler starts a download: authenticating",
             [](Silnik &, Z &z) { z.Rodzaj = Z::RodzajJednokrotnie; },
             1,
             {true, 1, 0, 0, 0, 1, 0},
             [](Silnik &s, const Z &z) {
                 EXPECT_EQ(s.starty()[0].sn, kSN);
                 EXPECT_EQ(s.starty()[0].maska, maskaPojazdu());
                 EXPECT_EQ(s.starty()[0].dane, RamkiDDD::OkresWszystko());
                 EXPECT_EQ(z.Kod, 255);
                 EXPECT_EQ(z.Proby, 1);
                 // The start raises the order key from 0 to 1, so a job that has been tried falls
                 // behind the untried ones.
                 EXPECT_EQ(z.Kolejnosc, 1);
                 EXPECT_EQ(z.Bezczynnosc, 0);
                 EXPECT_EQ(s.karta->Protokol(), 1);
                 EXPECT_EQ(s.tytuly.value(0), kTytulKarty + QStringLiteral("1"));
             }},
            {"waiting, the test start: test running, no card",
             [](Silnik &, Z &z) { z.Rodzaj = Z::RodzajTest; },
             1,
             {true, 1, 0, 0, 0, 1, 0},
             [](Silnik &s, const Z &z) {
                 EXPECT_EQ(s.starty()[0].dane, RamkiDDD::OkresWszystko());
                 EXPECT_EQ(z.Kolejnosc, 0);
                 EXPECT_TRUE(s.czytnik->callsOf(QStringLiteral("connect")).isEmpty());
             }},
            {"waiting, the card cannot be connected: outcome 3, pause 30",
             [](Silnik &s, Z &z) {
                 z.Rodzaj = Z::RodzajJednokrotnie;
                 // With no card in the reader the connection fails before a start record is sent
                 // or an attempt is counted.
                 s.czytnik->removeCard(kCzytnik);
             },
             1,
             {false, 0, Z::WynikKarta, 30, 0, 0, 0},
             [](Silnik &, const Z &z) {
                 EXPECT_EQ(z.Proby, 0) << "no attempt counted";
             }},
            {"authenticating, a transfer state above 0: transmitting",
             [](Silnik &s, Z &z) {
                 ustawUwierzytelnianie(z);
                 s.polacz();
                 // Fetched on tick 2. A TRANS above 0 means the authentication is over, so the
                 // card can be given back.
                 s.kanal.ramki[kSN].push_back(stan(kSN, 5000, 0));
             },
             2,
             {true, 2, 0, 0, 0, 0, 0},
             [](Silnik &s, const Z &z) {
                 EXPECT_EQ(z.Licznik, 5000);
                 EXPECT_EQ(z.Transmisja, 5000);
                 EXPECT_EQ(z.Kod, 0);
                 EXPECT_EQ(s.karta->Protokol(), 255) << "the card is free for the next job";
                 EXPECT_EQ(s.tytuly.value(0), TKonsolaDDD::kTytul);
             }},
            {"authenticating, a transfer state of 0: ended, pause 10, global pause 12",
             [](Silnik &s, Z &z) {
                 ustawUwierzytelnianie(z);
                 s.polacz();
                 // Ends the job before any transfer: phase 2 is entered, but the job is inactive
                 // and the server gets a stop. The global pause keeps the scheduler from starting
                 // the next job at once.
                 s.kanal.ramki[kSN].push_back(stan(kSN, 0, 13));
             },
             2,
             {false, 2, Z::WynikKoniec, 10, 12, 0, 1},
             [](Silnik &s, const Z &z) {
                 EXPECT_EQ(z.Kod, 13);
                 EXPECT_EQ(z.Licznik, 0);
                 EXPECT_EQ(s.karta->Protokol(), 255);
             }},
            {"authenticating, 180 idle seconds: still authenticating",
             [](Silnik &s, Z &z) {
                 ustawUwierzytelnianie(z);
                 s.polacz();
                 // 178 + 2 ticks = 180, the last value still allowed, so the frame fetch is made.
                 z.Bezczynnosc = 178;
             },
             2,
             {true, 1, 0, 0, 0, 0, 0},
             [](Silnik &s, const Z &z) {
                 EXPECT_EQ(z.Bezczynnosc, 180);
                 EXPECT_EQ(s.kanal.pobrania[kSN], 1);
             }},
            {"authenticating, 181 idle seconds: Timeout, pause 10, global pause 12",
             [](Silnik &s, Z &z) {
                 ustawUwierzytelnianie(z);
                 s.polacz();
                 // 179 + 2 ticks = 181, over the limit. The check comes before the fetch, so the
                 // queued record is never taken.
                 z.Bezczynnosc = 179;
                 s.kanal.ramki[kSN].push_back(stan(kSN, 5000, 0)); // never asked for
             },
             2,
             {false, 1, Z::WynikTimeout, 10, 12, 0, 1},
             [](Silnik &s, const Z &) {
                 EXPECT_EQ(s.kanal.pobrania[kSN], 0);
                 EXPECT_EQ(s.karta->Protokol(), 255);
                 EXPECT_EQ(s.tytuly.value(0), TKonsolaDDD::kTytul);
             }},
            {"authenticating, the reader refuses the protocol asked for: outcome 4",
             [](Silnik &s, Z &z) {
                 ustawUwierzytelnianie(z);
                 // The card speaks T=1 only: the first connection succeeds and the switch to T=0
                 // asked for by the frame fails.
                 ScriptedCardReader::Card tylkoT1;
                 tylkoT1.t0 = false;
                 s.czytnik->insertCard(kCzytnik, tylkoT1);
                 s.polacz(1);
                 s.kanal.ramki[kSN].push_back(rekord101(kSN, ramkaZmiany(0)));
             },
             2,
             {false, 1, Z::WynikProtokol, 10, 12, 0, 1},
             [](Silnik &s, const Z &z) {
                 // The requested protocol is already stored in the job although the card refused
                 // it; the server gets a stop and no confirmation.
                 EXPECT_EQ(z.Protokol, 0);
                 EXPECT_EQ(s.kanal.ile(TRekSterowanieDDD::TypPotwierdzenie), 0);
                 EXPECT_EQ(s.karta->Protokol(), 255);
                 EXPECT_EQ(s.tytuly.last(), TKonsolaDDD::kTytul);
             }},
            {"transmitting, TRANS 0 and KOD 0: ended, downloaded now, attempts 0, no pause",
             [](Silnik &s, Z &z) {
                 ustawTransmisje(z);
                 z.Proby = 2;
                 // Success needs both TRANS 0 and KOD 0. It sets the time of the download, clears
                 // the attempts and takes the file name from the record's data.
                 s.kanal.wszystkie.push_back({stan(kSN, 0, 0, "100002_100002_M_plik.DDD")});
             },
             15,
             {false, 2, Z::WynikKoniec, 0, 0, 0, 0},
             [](Silnik &s, const Z &z) {
                 EXPECT_EQ(z.OstatniePobranie, s.teraz);
                 EXPECT_EQ(z.Proby, 0);
                 EXPECT_EQ(z.Kod, 0);
                 EXPECT_EQ(z.Transmisja, 0);
                 EXPECT_EQ(z.PlikSerwera, QStringLiteral("100002_100002_M_plik.DDD"));
             }},
            {"transmitting, TRANS below 0: ended with the code, pause 10, stop",
             [](Silnik &s, Z &z) {
                 ustawTransmisje(z);
                 // A TRANS below 0 is answered with a stop; TRANS 0 with an error code, as in the
                 // next row, is not, though both pause the job for 10 s.
                 s.kanal.wszystkie.push_back({stan(kSN, -1, 15)});
             },
             15,
             {false, 2, Z::WynikKoniec, 10, 0, 0, 1},
             [](Silnik &, const Z &z) {
                 EXPECT_EQ(z.Kod, 15);
                 EXPECT_EQ(z.Transmisja, -1);
                 EXPECT_EQ(z.OstatniePobranie, 0);
             }},
            {"transmitting, TRANS 0 and KOD 13: ended with the code, pause 10, no stop",
             [](Silnik &s, Z &z) {
                 ustawTransmisje(z);
                 s.kanal.wszystkie.push_back({stan(kSN, 0, 13)});
             },
             15,
             {false, 2, Z::WynikKoniec, 10, 0, 0, 0},
             [](Silnik &, const Z &z) {
                 EXPECT_EQ(z.Kod, 13);
                 EXPECT_EQ(z.OstatniePobranie, 0);
             }},
            {"transmitting, 251 idle seconds: Timeout, pause 10",
             [](Silnik &, Z &z) {
                 ustawTransmisje(z);
                 // 236 + 15 ticks = 251, one over the 250 allowed while transmitting.
                 z.Bezczynnosc = 236;
             },
             15,
             {false, 2, Z::WynikTimeout, 10, 0, 0, 1},
             {}},
            {"transmitting, a changed TRANS keeps it alive past 250 idle seconds",
             [](Silnik &s, Z &z) {
                 ustawTransmisje(z);
                 z.Bezczynnosc = 236;
                 // The job stood at TRANS 1000, so 2000 counts as a sign of life. On the same tick
                 // the idle time would have reached 251, so the poll's answer must be used before
                 // the time limit is checked.
                 s.kanal.wszystkie.push_back({stan(kSN, 2000, 0)});
             },
             15,
             {true, 2, 0, 0, 0, 0, 0},
             [](Silnik &, const Z &z) {
                 EXPECT_EQ(z.Bezczynnosc, 0);
                 EXPECT_EQ(z.Licznik, 2000);
             }},
            {"test running, a card frame: ended (TEST OK)",
             [](Silnik &s, Z &z) {
                 z.Rodzaj = Z::RodzajTest;
                 ustawUwierzytelnianie(z);
                 // The frame alone is enough for the test to pass; it is not relayed to a card,
                 // and KOD stays at the 255 of the start.
                 s.kanal.ramki[kSN].push_back(rekord101(kSN, ramkaKarty(true)));
             },
             5,
             {false, 1, Z::WynikKoniec, 0, 0, 0, 1},
             [](Silnik &s, const Z &z) {
                 EXPECT_EQ(z.Kod, 255);
                 EXPECT_TRUE(s.czytnik->callsOf(QStringLiteral("transmit")).isEmpty());
             }},
            {"test running, a transfer state: ended with its code",
             [](Silnik &s, Z &z) {
                 z.Rodzaj = Z::RodzajTest;
                 ustawUwierzytelnianie(z);
                 s.kanal.ramki[kSN].push_back(stan(kSN, 0, 16));
             },
             5,
             {false, 2, Z::WynikKoniec, 0, 0, 0, 1},
             [](Silnik &, const Z &z) {
                 EXPECT_EQ(z.Kod, 16);
                 EXPECT_EQ(z.Bezczynnosc, 0);
             }},
            {"test running, 91 idle seconds: Czytnik BAD",
             [](Silnik &, Z &z) {
                 z.Rodzaj = Z::RodzajTest;
                 ustawUwierzytelnianie(z);
                 // 86 + 5 ticks = 91; a test is given 90 s, half of a download's 180.
                 z.Bezczynnosc = 86;
             },
             5,
             {false, 1, Z::WynikTimeout, 0, 0, 0, 1},
             {}},
            {"ended with outcome 1, the pause reaching 0: waiting, the outcome kept",
             [](Silnik &, Z &z) {
                 z.Faza = Z::FazaTransmisja;
                 z.Wynik = Z::WynikKoniec;
                 // Falls to 0 on the first tick, which takes the job back to phase 0. The idle
                 // time is counted for a waiting job too, hence 1 afterwards.
                 z.Przerwa = 1;
                 z.Licznik = 700;
                 z.OstatniePobranie = kStart; // done: not due again
             },
             1,
             {false, 0, Z::WynikKoniec, 0, 0, 0, 0},
             [](Silnik &, const Z &z) {
                 EXPECT_EQ(z.Licznik, 0);
                 EXPECT_EQ(z.Bezczynnosc, 1);
             }},
            {"ended with Timeout, the pause reaching 0: waiting, the outcome cleared",
             [](Silnik &, Z &z) {
                 z.Faza = Z::FazaUwierzytelnianie;
                 // Unlike WynikKoniec, a timeout is wiped when the pause ends.
                 z.Wynik = Z::WynikTimeout;
                 z.Przerwa = 2;
                 z.OstatniePobranie = kStart;
             },
             2,
             {false, 0, 0, 0, 0, 0, 0},
             {}},
    };
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        Silnik s;
        Z &z = s.dodaj(kSN, Z::RodzajJednokrotnie);
        w.przygotuj(s, z);
        s.doTiku(w.doTiku);
        EXPECT_EQ(z.Aktywne, w.o.aktywne);
        EXPECT_EQ(z.Faza, w.o.faza);
        EXPECT_EQ(z.Wynik, w.o.wynik);
        EXPECT_EQ(z.Przerwa, w.o.przerwa);
        EXPECT_EQ(s.k->PrzerwaGlobalna(), w.o.przerwaGlobalna);
        // An assertion, because the row's check may index the first start.
        ASSERT_EQ(static_cast<int>(s.starty().size()), w.o.starty);
        EXPECT_EQ(s.stopy(), w.o.stopy);
        for (const Wyslany &r : s.kanal.wyslane)
            EXPECT_EQ(r.sn, kSN);
        if (w.sprawdz)
            w.sprawdz(s, z);
        // The busy flag has to be down after each path through the tick, or later timer events
        // would return at once.
        EXPECT_FALSE(s.k->Zajety());
    }
}

// An attempt is counted after the card has been connected, so a refused one has to release the
// card again: one connect, one disconnect and both titles.
TEST(SilnikDDD, AttemptsUsedUpPauseTheJobAnHourAndLeaveTheCardFree)
{
    // a retry limit of 0: the first attempt already exceeds it, and so does every later one
    Silnik s;
    Z &z = s.dodaj(100002, Z::RodzajJednokrotnie);
    z.LimitProb = 0;
    s.tik();
    EXPECT_FALSE(z.Aktywne);
    EXPECT_EQ(z.Proby, 0);
    EXPECT_EQ(z.Przerwa, TKonsolaDDD::kPrzerwaProb);
    EXPECT_TRUE(s.starty().empty());
    EXPECT_EQ(s.czytnik->callsOf(QStringLiteral("connect")).size(), 1);
    EXPECT_EQ(s.czytnik->callsOf(QStringLiteral("disconnect")).size(), 1);
    EXPECT_EQ(s.tytuly, (QStringList{kTytulKarty + QStringLiteral("1"), TKonsolaDDD::kTytul}));

    z.Przerwa = 1; // the hour runs out
    s.tik();
    // The count went back to 0 with the pause, so the next attempt is number 1 and again above the
    // limit of 0.
    EXPECT_EQ(z.Przerwa, TKonsolaDDD::kPrzerwaProb);
    EXPECT_TRUE(s.starty().empty());

    // a limit of 2 allows two attempts, the third pauses
    struct Case
    {
        std::int32_t rodzaj, limit, przed;
        bool wynik;
        std::int32_t po, przerwa;
    } cases[] = {
            {Z::RodzajJednokrotnie, 2, 0, true, 1, 0},
            {Z::RodzajJednokrotnie, 2, 1, true, 2, 0},
            {Z::RodzajJednokrotnie, 2, 2, false, 0, 3600},
            {Z::RodzajTest, 0, 0, true, 1, 0},  // a test's one run, whatever its limit
            {Z::RodzajTest, 5, 1, false, 2, 0}, // its second is refused, without a pause
            {Z::RodzajOkresowo, 0, 0, false, 0, 3600},
    };
    for (const Case &c : cases) {
        Z j;
        j.Rodzaj = c.rodzaj;
        j.LimitProb = c.limit;
        j.Proby = c.przed;
        // Works on a job outside the list. With a limit of 2 and 2 attempts used the third is
        // refused, the count returns to 0 and the pause is 3600 s; a refused test keeps its count
        // of 2 and gets no pause.
        EXPECT_EQ(s.k->NastepnaProba(j), c.wynik) << c.rodzaj << " " << c.przed;
        EXPECT_EQ(j.Proby, c.po);
        EXPECT_EQ(j.Przerwa, c.przerwa);
    }
}

// --- may a job start ---------------------------------------------------------------------------

TEST(SilnikDDD, StartConditionsInTheirOrder)
{
    struct Case
    {
        const char *nazwa;
        std::int32_t rodzaj;
        std::function<void(Silnik &, Z &)> przygotuj;
        bool test;
        bool moze;
    };
    // Gives the state time an age in seconds, negative for a time ahead of the clock. The limit is
    // the same both ways: 179 s pass, 180 s do not.
    const auto wiek = [](int sekundy) {
        return [sekundy](Silnik &s, Z &z) {
            z.CzasStanu = s.teraz - sekundy * kSekunda;
        };
    };
    const Case cases[] = {
            {"fresh state", Z::RodzajJednokrotnie, [](Silnik &, Z &) {}, false, true},
            {"state 2 min 59 s old", Z::RodzajJednokrotnie, wiek(179), false, true},
            {"state 3 min old", Z::RodzajJednokrotnie, wiek(180), false, false},
            {"state 2 min 59 s ahead", Z::RodzajJednokrotnie, wiek(-179), false, true},
            {"state 3 min ahead", Z::RodzajJednokrotnie, wiek(-180), false, false},
            {"never a state", Z::RodzajJednokrotnie, [](Silnik &, Z &z) { z.CzasStanu = 0; }, false,
             false},
            {"paused", Z::RodzajJednokrotnie, [](Silnik &, Z &z) { z.Przerwa = 1; }, false, false},
            {"ignition on asked, off", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) { z.TylkoStacyjkaWl = true; }, false, false},
            {"ignition on asked, on", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) {
                 z.TylkoStacyjkaWl = true;
                 z.Stacyjka = true;
             },
             false, true},
            {"ignition off asked, on", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) {
                 z.TylkoStacyjkaWyl = true;
                 z.Stacyjka = true;
             },
             false, false},
            {"both ignition boxes: only on counts", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) {
                 z.TylkoStacyjkaWl = true;
                 z.TylkoStacyjkaWyl = true;
                 z.Stacyjka = true;
             },
             false, true},
            {"another job of the vehicle authenticating", Z::RodzajJednokrotnie,
             [](Silnik &s, Z &) { ustawUwierzytelnianie(s.dodaj(100002, Z::RodzajOkres)); }, false,
             false},
            {"another job of the vehicle transmitting", Z::RodzajJednokrotnie,
             [](Silnik &s, Z &) { ustawTransmisje(s.dodaj(100002, Z::RodzajOkres)); }, false,
             false},
            {"another job of the vehicle ended in phase 2", Z::RodzajJednokrotnie,
             [](Silnik &s, Z &) { s.dodaj(100002, Z::RodzajOkres).Faza = 2; }, false, true},
            {"a job of another vehicle transmitting", Z::RodzajJednokrotnie,
             [](Silnik &s, Z &) { ustawTransmisje(s.dodaj(100003, Z::RodzajOkres)); }, false, true},
            {"vehicle job with a driver asked, none", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) { z.TylkoZKierowca = true; }, false, false},
            {"vehicle job with a driver asked, driver 2", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) {
                 z.TylkoZKierowca = true;
                 z.IdKier2 = 5;
             },
             false, true},
            {"card job slot 1 with a driver asked, the job's driver", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) {
                 // The driver condition depends on the mask: a vehicle job asks for any driver in
                 // the vehicle, a card job for one of its own drivers in the slot it reads.
                 z.Maska = RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1);
                 z.TylkoZKierowca = true;
                 z.IdKier1 = 5;
                 z.Kierowcy[0] = 5;
             },
             false, true},
            {"card job slot 1 with a driver asked, another driver", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) {
                 z.Maska = RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1);
                 z.TylkoZKierowca = true;
                 z.IdKier1 = 6;
                 z.Kierowcy[0] = 5;
             },
             false, false},
            {"card job slot 1 with a driver asked, all drivers", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) {
                 z.Maska = RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1);
                 // Lifts the comparison with Kierowcy, so driver 6 passes though the job lists
                 // none.
                 z.TylkoZKierowca = true;
                 z.IdKier1 = 6;
                 z.WszyscyKierowcy = true;
             },
             false, true},
            {"card job of both slots: slot 2 decides", Z::RodzajJednokrotnie,
             [](Silnik &, Z &z) {
                 z.Maska = RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1
                                                  | RamkiDDD::BitKartaSlot2);
                 // Slot 1 alone would pass with driver 5. Slot 2 is empty and its answer is the
                 // one that counts, so the job is refused.
                 z.TylkoZKierowca = true;
                 z.IdKier1 = 5;
                 z.Kierowcy[0] = 5;
             },
             false, false},
            {"once, downloaded", Z::RodzajJednokrotnie,
             [](Silnik &s, Z &z) { z.OstatniePobranie = s.teraz - 30; }, false, false},
            {"a period, not downloaded", Z::RodzajOkres, [](Silnik &, Z &) {}, false, true},
            {"a period, downloaded", Z::RodzajOkres,
             [](Silnik &s, Z &z) { z.OstatniePobranie = s.teraz; }, false, false},
            {"from the last, not downloaded", Z::RodzajOdOstatniego, [](Silnik &, Z &) {}, false,
             true},
            {"from the last, downloaded", Z::RodzajOdOstatniego,
             [](Silnik &s, Z &z) { z.OstatniePobranie = s.teraz; }, false, false},
            {"a test without the test flag", Z::RodzajTest, [](Silnik &, Z &) {}, false, false},
            {"a test with the test flag", Z::RodzajTest, [](Silnik &, Z &) {}, true, true},
            {"a kind the program does not know", 7, [](Silnik &, Z &) {}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        Silnik s;
        Z &z = s.dodaj(100002, c.rodzaj);
        c.przygotuj(s, z);
        // An impossible value, to show that the call writes the slot also when it refuses. 0 means
        // no particular slot; a periodic card job that is due gets its slot's number.
        int slot = -1;
        EXPECT_EQ(s.k->CzyMoznaStartowac(z, c.test, slot), c.moze);
        EXPECT_EQ(slot, 0);
    }
}

// Whole day numbers are subtracted, not times. On day 46091 a download at 46086.9 lies 46091 -
// 46086 = 5 days back and is due, one at 46087.1 only 4 and is not.
TEST(SilnikDDD, APeriodicJobIsDueWhenItsDaysHavePassedByDayNumbers)
{
    struct Case
    {
        int dni;
        TDateTime ostatnie; // the clock is 2026-03-10 12:00
        bool due;
    } cases[] = {
            {5, kStart - 5, true}, // 5 days ago with 5 days: "at least"
            {5, kStart - 4, false},
            {5, 46086.9, true},  // 2026-03-05 21:36: 4.6 days, but 5 day numbers
            {5, 46087.1, false}, // 2026-03-06 02:24
            {0, kStart, true},   // 0 days: due at once
            {7, 0, true},        // never downloaded
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ostatnie);
        Silnik s;
        Z &z = s.dodaj(100002, Z::RodzajOkresowo);
        z.Dni = c.dni;
        z.OstatniePobranie = c.ostatnie;
        int slot = -1;
        EXPECT_EQ(s.k->CzyMoznaStartowac(z, false, slot), c.due);
        EXPECT_EQ(slot, 0);

        // the same for a card job's slot 1, whose driver was last downloaded then
        Silnik t;
        Z &k = t.dodajKarty(100002, Z::RodzajOkresowo, 5, QStringLiteral("Jan Nowak"));
        k.Dni = c.dni;
        // With the remembered name equal to the driver's, the check does not look the last
        // download up again and the value set here stands.
        k.PamKier1 = k.Kier1; // the driver is known, with the last download of his card
        k.OstPobrKier1 = c.ostatnie;
        EXPECT_EQ(t.k->CzyMoznaStartowac(k, false, slot), c.due);
        EXPECT_EQ(slot, c.due ? 1 : 0);
        if (c.due) {
            // The slot's last download is taken over into the job, because the beginning of the
            // start's period is worked out from it.
            EXPECT_EQ(k.OstatniePobranie, c.ostatnie);
        }
        // A job that is due leaves one line: the ending _a for a driver never downloaded, _b with
        // the number of days otherwise. A refusal leaves none.
        EXPECT_EQ(t.slady(),
                  c.due ? QStringList{c.ostatnie == 0
                                              ? QStringLiteral("   ZezwKier1_a")
                                              : QStringLiteral("   ZezwKier1_b %1").arg(c.dni)}
                        : QStringList{});
    }
}

// The pause is all that spaces such downloads out. It goes 2, 1, 0, and on the tick that brings it
// to 0 the job starts again at once.
TEST(SilnikDDD, APeriodicJobOfZeroDaysIsDueAgainWhenItsPauseRunsOut)
{
    Silnik s;
    Z &z = s.dodaj(100002, Z::RodzajOkresowo);
    z.Dni = 0;
    z.OstatniePobranie = kStart; // downloaded a moment ago
    z.Faza = Z::FazaTransmisja;
    z.Wynik = Z::WynikKoniec;
    z.Przerwa = 2;
    s.tik();
    EXPECT_TRUE(s.starty().empty());
    s.tik();
    ASSERT_EQ(s.starty().size(), 1u);
    EXPECT_TRUE(z.Aktywne);
    // from the last download minus a day to now minus a day
    EXPECT_EQ(s.starty()[0].dane, RamkiDDD::Okres(100002, kStart - 1, s.teraz - 1));
    EXPECT_EQ(s.starty()[0].maska, maskaPojazdu());
}

TEST(SilnikDDD, APeriodicCardJobFollowsItsSlotsWithTheirTraces)
{
    Silnik s;
    // Anna's card was downloaded 10 days ago; Jan's never
    s.folder.write(QStringLiteral("DDDOstatniePobrania.txt"),
                   "0;Kierowca1;2026-02-28;Anna Kowalska;\r\n");
    Z &z = s.dodajKarty(100002, Z::RodzajOkresowo, 5, QStringLiteral("Jan Nowak"), 6,
                        QStringLiteral("Anna Kowalska"));
    z.Dni = 7;
    int slot = -1;
    // Only Anna is in the file, so her date is found on this first check and Jan's stays 0, which
    // makes slot 1 due at once.
    ASSERT_TRUE(s.k->CzyMoznaStartowac(z, false, slot));
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(z.PamKier1, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(z.PamKier2, QStringLiteral("Anna Kowalska"));
    EXPECT_EQ(z.OstPobrKier1, 0);
    EXPECT_EQ(z.OstPobrKier2, 46081); // 2026-02-28
    // Both names are looked up before a slot is judged, because the remembered names are still
    // empty; the last line is the decision for slot 1.
    EXPECT_EQ(s.slady(), (QStringList{
                                 QStringLiteral("ZlecOkrKier AktK1: Jan Nowak PamK:"),
                                 QStringLiteral("   OstatniePobranie: "),
                                 QStringLiteral("ZlecOkrKier AktK2: Anna Kowalska PamK:"),
                                 QStringLiteral("   OstatniePobranie: 2026-02-28 00:00:00"),
                                 QStringLiteral("   ZezwKier1_a"),
                         }));

    // asked again, the known drivers write no new lines; slot 1 is still due
    ASSERT_TRUE(s.k->CzyMoznaStartowac(z, false, slot));
    EXPECT_EQ(s.slady().size(), 6);

    // Jan's card was read a day ago: slot 2 is due, and its start names "Kier1" too
    z.OstPobrKier1 = kStart - 1;
    s.folder.write(QStringLiteral("dbgTransDDD.txt"), {});
    s.tik();
    ASSERT_EQ(s.starty().size(), 1u);
    // The job's mask covers both slots, but a start reads the one that is due: Anna's 10 days are
    // over the 7, Jan's 1 day is not.
    EXPECT_EQ(s.starty()[0].maska, RamkiDDD::BitZawsze | RamkiDDD::BitKartaSlot2);
    EXPECT_EQ(s.starty()[0].dane, RamkiDDD::Okres(100002, 46081 - 1, s.teraz - 1));
    EXPECT_EQ(z.KierowcaKarty, QStringLiteral("Anna Kowalska"));
    EXPECT_EQ(z.OstatniePobranie, 46081);
    EXPECT_EQ(z.Kolejnosc, 1);
    // the test start asks every job before the scheduler does, so the slot's line comes twice
    EXPECT_EQ(s.slady(),
              (QStringList{QStringLiteral("   ZezwKier2_b 7"), QStringLiteral("   ZezwKier2_b 7"),
                           QStringLiteral("   StartTrans Kier1: Anna Kowalska")}));

    // a driver leaving the slot: the name remembered empty, its last download 0
    Silnik t;
    Z &j = t.dodajKarty(100002, Z::RodzajOkresowo, 5, QStringLiteral("Jan Nowak"));
    j.PamKier1 = j.Kier1;
    j.OstPobrKier1 = kStart - 1;
    // Only the name goes while PamKier1 still holds Jan, so the check sees a change, looks the
    // empty name up and gets 0. Without a name in the slot this 0 does not make the job due.
    j.Kier1.clear();
    EXPECT_FALSE(t.k->CzyMoznaStartowac(j, false, slot));
    EXPECT_EQ(j.OstPobrKier1, 0);
    EXPECT_EQ(t.slady(), (QStringList{QStringLiteral("ZlecOkrKier AktK1:  PamK:Jan Nowak"),
                                      QStringLiteral("   OstatniePobranie: ")}));
}

// Removes the other obstacles, with all drivers allowed and 0 days, so that the empty slots alone
// have to stop the job, also when the test flag is set. Thirty ticks must not even connect the
// card.
TEST(SilnikDDD, APeriodicCardJobIsNeverDueWithBothSlotsEmpty)
{
    Silnik s;
    Z &z = s.dodajKarty(100002, Z::RodzajOkresowo, 0, {});
    z.WszyscyKierowcy = true;
    z.Dni = 0;
    int slot = -1;
    EXPECT_FALSE(s.k->CzyMoznaStartowac(z, false, slot));
    EXPECT_FALSE(s.k->CzyMoznaStartowac(z, true, slot));
    EXPECT_EQ(slot, 0);
    s.tiki(30);
    EXPECT_TRUE(s.starty().empty());
    EXPECT_TRUE(s.czytnik->callsOf(QStringLiteral("connect")).isEmpty());

    // a driver in the slot who is not among the job's drivers is not due either
    Silnik t;
    Z &j = t.dodajKarty(100002, Z::RodzajOkresowo, 5, QStringLiteral("Jan Nowak"));
    j.Kierowcy[0] = 9;
    EXPECT_FALSE(t.k->CzyMoznaStartowac(j, false, slot));
}

// --- the scheduler and the test start ----------------------------------------------------------

TEST(SilnikDDD, TheSchedulerStartsByOrderKeyThenLaterCreationThenNameDescending)
{
    struct Job
    {
        std::int32_t sn;
        std::int32_t kolejnosc;
        TDateTime utworzone;
        QString nazwa;
    };
    struct Case
    {
        const char *nazwa;
        std::vector<Job> jobs;
        std::int32_t pierwszy;
    };
    // The winner is vehicle 2, second in the list, wherever a rule decides; only with everything
    // equal does the list order give vehicle 1.
    const Case cases[] = {
            {"lower order key first",
             {{1, 1, 46002, QStringLiteral("B")}, {2, 0, 46001, QStringLiteral("A")}},
             2},
            {"equal keys: the later creation first",
             {{1, 0, 46001, QStringLiteral("B")}, {2, 0, 46002, QStringLiteral("A")}},
             2},
            {"equal times: the name in descending byte order",
             {{1, 0, 46001, QStringLiteral("Auto A")}, {2, 0, 46001, QStringLiteral("Auto B")}},
             2},
            {"the code page's bytes, not the letters' numbers (Ą is A5, Ś is 8C)",
             {{1, 0, 46001, QStringLiteral("Śrem 1")}, {2, 0, 46001, QStringLiteral("Ąbc 2")}},
             2},
            {"a longer name with the same beginning first",
             {{1, 0, 46001, QStringLiteral("AB")}, {2, 0, 46001, QStringLiteral("ABC")}},
             2},
            {"everything equal: list order",
             {{1, 0, 46001, QStringLiteral("A")}, {2, 0, 46001, QStringLiteral("A")}},
             1},
            {"a periodic job waits for the once-only ones",
             {{1, -5, 46003, QStringLiteral("Z")}, {2, 3, 46001, QStringLiteral("A")}},
             2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        Silnik s;
        for (const Job &j : c.jobs) {
            Z &z = s.dodaj(j.sn, Z::RodzajJednokrotnie);
            z.Kolejnosc = j.kolejnosc;
            z.Utworzone = j.utworzone;
            z.NazwaPojazdu = j.nazwa;
        }
        // The row is recognised by the beginning of its name, so a new wording of that name must
        // keep it. The changed job has the lower order key and the later creation and must still
        // wait.
        if (QByteArray(c.nazwa).startsWith("a periodic"))
            s.k->Zadanie(0)->Rodzaj = Z::RodzajOkresowo;
        s.tik();
        ASSERT_EQ(s.starty().size(), 1u) << "one start per timer event";
        EXPECT_EQ(s.starty()[0].sn, c.pierwszy);
    }
}

// The periodic row with a past download is 8 days old with 7 days set, so it is due; its period
// runs from a day before that download to a day before the tick, which comes one second after
// kStart. A periodic job never downloaded asks for everything, and only RodzajOkres uses the dates
// entered.
TEST(SilnikDDD, StartsCarryTheirKindsPeriods)
{
    struct Case
    {
        std::int32_t rodzaj;
        TDateTime ostatnie;
        QByteArray okres;
    };
    const TDateTime od = 46080, doCzasu = 46085.5;
    const Case cases[] = {
            {Z::RodzajJednokrotnie, 0, RamkiDDD::OkresWszystko()},
            {Z::RodzajOkres, 0, RamkiDDD::Okres(150001, od, doCzasu)},
            {Z::RodzajOdOstatniego, 0, RamkiDDD::OkresWszystko()},
            {Z::RodzajOkresowo, 0, RamkiDDD::OkresWszystko()},
            {Z::RodzajOkresowo, kStart - 8,
             RamkiDDD::Okres(150001, kStart - 9, kStart + kSekunda - 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rodzaj);
        Silnik s;
        Z &z = s.dodaj(150001, c.rodzaj); // a device whose period goes least significant first
        z.OkresOd = od;
        z.OkresDo = doCzasu;
        z.OstatniePobranie = c.ostatnie;
        s.tik();
        ASSERT_EQ(s.starty().size(), 1u);
        EXPECT_EQ(s.starty()[0].dane, c.okres);
        EXPECT_EQ(z.KierowcaKarty, QString());
    }
}

TEST(SilnikDDD, TheGlobalPauseBlocksTheSchedulerButNotTheTestStart)
{
    Silnik s;
    s.dodaj(100002, Z::RodzajJednokrotnie);
    s.k->UstawPrzerweGlobalna(12);
    EXPECT_FALSE(s.k->Harmonogram());
    s.tiki(11);
    EXPECT_TRUE(s.starty().empty());
    EXPECT_EQ(s.k->PrzerwaGlobalna(), 1);
    s.tik(); // the pause reaches 0 before the start step
    ASSERT_EQ(s.starty().size(), 1u);
    EXPECT_EQ(s.starty()[0].sn, 100002);

    Silnik t;
    t.dodaj(100002, Z::RodzajJednokrotnie);
    t.dodaj(100003, Z::RodzajTest);
    t.k->UstawPrzerweGlobalna(12);
    // Both jobs could start; the test goes through its own step, which does not ask for the global
    // pause, and the download stays waiting.
    t.tik();
    ASSERT_EQ(t.starty().size(), 1u);
    EXPECT_EQ(t.starty()[0].sn, 100003);
}

TEST(SilnikDDD, ATestRunsOnceUntilItIsRetried)
{
    Silnik s;
    Z &z = s.dodaj(100002, Z::RodzajTest);
    s.tik();
    ASSERT_EQ(s.starty().size(), 1u);
    s.kanal.ramki[100002].push_back(stan(100002, 0, 255));
    s.doTiku(5);
    ASSERT_FALSE(z.Aktywne);
    EXPECT_EQ(z.Wynik, Z::WynikKoniec);
    // Long enough for many more start steps. The first run used the one attempt a test has, and
    // the refusal sets no pause.
    s.tiki(40);
    EXPECT_EQ(s.starty().size(), 1u) << "the second attempt is refused";

    s.k->PonowTransmisje({0}); // clears the attempts, pauses 10 s
    EXPECT_EQ(z.Proby, 0);
    // The argument is read once, before the first tick, so this runs the whole pause and starts on
    // its last tick.
    s.tiki(z.Przerwa);
    EXPECT_EQ(s.starty().size(), 2u);
    EXPECT_TRUE(z.Aktywne);
}

TEST(SilnikDDD, AVehicleJobAndACardJobOfOneVehicleNeverRunTogether)
{
    Silnik s;
    Z &pojazd = s.dodaj(100002, Z::RodzajJednokrotnie);
    Z &karty = s.dodaj(100002, Z::RodzajJednokrotnie,
                       RamkiDDD::MaskaZadania(RamkiDDD::BitKartaSlot1));
    // An equal order key leaves the creation time to decide, and the later one goes first, so the
    // vehicle job wins.
    karty.Utworzone = pojazd.Utworzone - 1; // the vehicle job first
    s.tik();
    ASSERT_EQ(s.starty().size(), 1u);
    EXPECT_TRUE(pojazd.Aktywne);
    s.kanal.ramki[100002].push_back(stan(100002, 4000, 0));
    s.kanal.wszystkie.push_back({stan(100002, 0, 0, "plik.DDD")});
    // The state is fetched on tick 2 and moves the vehicle job to transmitting, which frees the
    // card. Still, the card job must not start, since the vehicle is busy until the poll on tick
    // 15.
    s.doTiku(14);
    EXPECT_EQ(pojazd.Faza, Z::FazaTransmisja);
    EXPECT_EQ(s.starty().size(), 1u) << "the card job waits while the vehicle job transmits";
    EXPECT_FALSE(karty.Aktywne);
    s.tik(); // tick 15: the vehicle job ends
    EXPECT_FALSE(pojazd.Aktywne);
    EXPECT_EQ(s.starty().size(), 1u);
    // The job ended by the poll no longer blocks on the following tick, so the card job starts on
    // tick 16.
    s.tik();
    ASSERT_EQ(s.starty().size(), 2u);
    EXPECT_TRUE(karty.Aktywne);
}

TEST(SilnikDDD, TenTransmittingJobsStopEveryStartButNotAnAuthentication)
{
    // Nine transfers leave room for a start, ten do not, neither for a download nor for a test.
    // With nine, three ticks bring one start and not two: the second job does not start while the
    // first is still authenticating.
    for (int transmitowane : {9, 10}) {
        SCOPED_TRACE(transmitowane);
        Silnik s;
        for (int i = 0; i < transmitowane; ++i)
            ustawTransmisje(s.dodaj(200000 + i, Z::RodzajJednokrotnie));
        s.dodaj(100002, Z::RodzajJednokrotnie);
        s.dodaj(100003, Z::RodzajTest);
        s.tiki(3);
        EXPECT_EQ(s.starty().size(), transmitowane == 10 ? 0u : 1u);
    }

    Silnik s;
    for (int i = 0; i < 10; ++i)
        ustawTransmisje(s.dodaj(200000 + i, Z::RodzajJednokrotnie));
    s.polacz();
    ustawUwierzytelnianie(s.dodaj(100002, Z::RodzajJednokrotnie));
    s.kanal.ramki[100002].push_back(rekord101(100002, ramkaKarty(true)));
    s.tiki(4);
    EXPECT_EQ(s.kanal.pobrania[100002], 2) << "on ticks 2 and 4";
    EXPECT_EQ(s.czytnik->callsOf(QStringLiteral("transmit")).size(), 1);
    EXPECT_TRUE(s.starty().empty());
}

TEST(SilnikDDD, TheCardIsReleasedBetweenJobsWhenTheOptionSaysSo)
{
    for (bool opcja : {false, true}) {
        SCOPED_TRACE(opcja);
        Silnik s;
        s.rozlaczPoUwierz = opcja;
        s.polacz();
        // No job is in the list, so nothing authenticates and one tick is enough for the option to
        // release the card. Without it the connection with T=1 stays open.
        s.tik();
        EXPECT_EQ(s.karta->Protokol(), opcja ? 255 : 1);
        EXPECT_EQ(s.tytuly, opcja ? QStringList{TKonsolaDDD::kTytul} : QStringList{});
    }
}

// --- the authentication step -------------------------------------------------------------------

TEST(SilnikDDD, TheAuthenticationRelaysFramesAndSwitchesProtocols)
{
    constexpr std::int32_t sn = 100002;
    // Checks the hand-made frames against the parser first, so a failure further down points at
    // the engine and not at the frame.
    ASSERT_EQ(RamkiDDD::ProtokolRamki(ramkaKarty(false)), 0);
    int zadany = -1;
    ASSERT_TRUE(RamkiDDD::ProtokolZmiany(ramkaZmiany(0), zadany));
    ASSERT_EQ(zadany, 0);

    struct Case
    {
        const char *nazwa;
        QByteArray ramka;
        bool autoProtokol;
        int licznik;       // work counter after the step
        int protokolJob;   // the job's card protocol after the step
        // Can differ from the job's: a T=0 frame without the automatic option still reaches the
        // card over T=0, while the job keeps 1 and no title is set.
        int protokolKarty; // the connection's
        int odpowiedzi;    // kind-1 records sent
        int potwierdzenia; // kind-4 records sent
        QStringList tytuly;
    };
    // With the automatic option a frame of the other protocol reconnects first, seen as two
    // titles, and is then relayed. A switch request is confirmed instead, and not counted as work.
    const Case cases[] = {
            {"a card frame", ramkaKarty(true), false, 1, 1, 1, 1, 0, {}},
            {"a card frame telling T=0, no automatic protocol",
             ramkaKarty(false),
             false,
             1,
             1,
             0,
             1,
             0,
             {}},
            {"a card frame telling T=0, automatic protocol",
             ramkaKarty(false),
             true,
             1,
             0,
             0,
             1,
             0,
             {TKonsolaDDD::kTytul, kTytulKarty + QStringLiteral("0")}},
            {"a card frame telling the job's protocol, automatic protocol",
             ramkaKarty(true),
             true,
             1,
             1,
             1,
             1,
             0,
             {}},
            {"a plain frame", ramkaZwykla(), false, 1, 1, 1, 1, 0, {}},
            {"a switch request",
             ramkaZmiany(0),
             false,
             0,
             0,
             0,
             0,
             1,
             {TKonsolaDDD::kTytul, kTytulKarty + QStringLiteral("0")}},
            {"a record of another kind", {}, false, 0, 1, 1, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        Silnik s;
        s.autoProtokol = c.autoProtokol;
        Z &z = s.dodaj(sn, Z::RodzajJednokrotnie);
        ustawUwierzytelnianie(z);
        // Not 0, so that the reset by a handled frame shows. The record of another kind resets
        // nothing: 50 + 2 ticks = 52.
        z.Bezczynnosc = 50;
        s.polacz(1);
        TRekSterowanieDDD r = rekord101(sn, c.ramka);
        // An empty frame marks the row for a foreign record kind; without this it would go out as
        // a card frame.
        if (c.ramka.isEmpty())
            r.UstawTYP(103);
        s.kanal.ramki[sn].push_back(r);
        s.doTiku(2);
        EXPECT_TRUE(z.Aktywne);
        EXPECT_EQ(z.Faza, Z::FazaUwierzytelnianie);
        EXPECT_EQ(z.Licznik, c.licznik);
        EXPECT_EQ(z.Bezczynnosc, c.ramka.isEmpty() ? 52 : 0);
        EXPECT_EQ(z.Protokol, c.protokolJob);
        EXPECT_EQ(s.karta->Protokol(), c.protokolKarty);
        EXPECT_EQ(s.kanal.ile(TRekSterowanieDDD::TypKarta), c.odpowiedzi);
        ASSERT_EQ(s.kanal.ile(TRekSterowanieDDD::TypPotwierdzenie), c.potwierdzenia);
        if (c.potwierdzenia) {
            const Wyslany p = s.kanal.rodzaju(TRekSterowanieDDD::TypPotwierdzenie)[0];
            EXPECT_EQ(p.sn, sn);
            EXPECT_EQ(p.dane, QByteArray::fromHex("80F100020000"));
        }
        if (c.odpowiedzi) {
            // The frame around the command is taken off: the card gets the same bare bytes from
            // either frame layout.
            EXPECT_EQ(s.czytnik->callsOf(QStringLiteral("transmit"))[0].command, kSelect);
        }
        EXPECT_EQ(s.tytuly, c.tytuly);
        EXPECT_EQ(s.stopy(), 0);
    }
}

TEST(SilnikDDD, AFailedAutomaticSwitchEndsTheJobWithoutRelayingTheFrame)
{
    ScriptedCardReader::Card tylkoT1;
    // The connection with T=1 works, but the frame below says T=0, so the automatic switch before
    // the relay fails.
    tylkoT1.t0 = false;
    Silnik s(tylkoT1);
    s.autoProtokol = true;
    Z &z = s.dodaj(100002, Z::RodzajJednokrotnie);
    ustawUwierzytelnianie(z);
    s.polacz(1);
    s.kanal.ramki[100002].push_back(rekord101(100002, ramkaKarty(false)));
    s.doTiku(2);
    EXPECT_FALSE(z.Aktywne);
    EXPECT_EQ(z.Wynik, Z::WynikProtokol);
    // The same pauses as after a refused switch request, and a stop for the server; the frame is
    // dropped without an answer.
    EXPECT_EQ(z.Przerwa, 10);
    EXPECT_EQ(s.k->PrzerwaGlobalna(), 12);
    EXPECT_EQ(s.stopy(), 1);
    EXPECT_TRUE(s.czytnik->callsOf(QStringLiteral("transmit")).isEmpty());
    EXPECT_EQ(s.kanal.ile(TRekSterowanieDDD::TypKarta), 0);
    EXPECT_EQ(z.Licznik, 0);
}

TEST(SilnikDDD, OnlyTheFirstAuthenticatingJobIsStepped)
{
    Silnik s;
    s.polacz();
    ustawUwierzytelnianie(s.dodaj(100002, Z::RodzajJednokrotnie));
    ustawUwierzytelnianie(s.dodaj(100003, Z::RodzajJednokrotnie));
    // Fetches on ticks 2, 4 and 6, all for the job that stands first; there is one card, and the
    // second job waits its turn.
    s.tiki(6);
    EXPECT_EQ(s.kanal.pobrania[100002], 3);
    EXPECT_EQ(s.kanal.pobrania[100003], 0);
}

// --- the transmission poll ---------------------------------------------------------------------

TEST(SilnikDDD, ASuccessfulDownloadIsStoredAndMarksTheDriver)
{
    Silnik s;
    // a card download of Jan's card from slot 1
    Z &karty = s.dodajKarty(100002, Z::RodzajOkresowo, 5, QStringLiteral("Jan Nowak"));
    // Built while the job names Jan, so that the driver list has the entry the finished download
    // has to mark.
    s.k->BudujListeKierowcow();
    ASSERT_EQ(s.k->ListaKierowcow().size(), 1u);
    ustawTransmisje(karty);
    karty.KierowcaKarty = QStringLiteral("Jan Nowak");
    karty.PamKier1 = QStringLiteral("Jan Nowak");
    karty.Maska = RamkiDDD::BitZawsze | RamkiDDD::BitKartaSlot1;
    // a vehicle download
    Z &pojazd = s.dodaj(100003, Z::RodzajJednokrotnie);
    ustawTransmisje(pojazd);
    // the states of both, an unknown vehicle and a record of another kind in one answer
    s.kanal.wszystkie.push_back({stan(999, 0, 0), rekord101(100002, ramkaKarty(true)),
                                 stan(100002, 0, 0, "100002_C_Nowak.DDD"),
                                 stan(100003, 0, 0, "100003_M.DDD")});
    // One read on tick 15 serves both transfers. The state of vehicle 999 has no job and the card
    // frame is no state, so neither may disturb the rest.
    s.doTiku(15);
    EXPECT_EQ(s.kanal.odczytyWszystkich, 1);
    for (const Z *z : {&karty, &pojazd}) {
        EXPECT_FALSE(z->Aktywne);
        EXPECT_EQ(z->Wynik, Z::WynikKoniec);
        EXPECT_EQ(z->OstatniePobranie, s.teraz);
    }
    EXPECT_EQ(karty.PlikSerwera, QStringLiteral("100002_C_Nowak.DDD"));
    // Forgetting the name makes the next check look the last download up again, now with today's
    // entry.
    EXPECT_TRUE(karty.PamKier1.isEmpty());
    EXPECT_EQ(s.k->ListaKierowcow()[0].OstatniePobranie, s.teraz);
    EXPECT_EQ(s.stopy(), 0);

    // A card download is kept under the driver's name with 0 for the vehicle, a vehicle download
    // under its serial number with no name.
    const QByteArray pobrania = s.folder.read(QStringLiteral("DDDOstatniePobrania.txt"));
    EXPECT_TRUE(pobrania.contains("0;Kierowca1;2026-03-10;Jan Nowak;")) << pobrania.constData();
    EXPECT_TRUE(pobrania.contains("100003;Dane tacho;2026-03-10;;")) << pobrania.constData();
    EXPECT_TRUE(s.slady().contains(QStringLiteral("Trans ok Kier: Jan Nowak")));

    // the finished downloads are on disk at once, not only when the console closes
    const QByteArray plik = s.folder.read(QStringLiteral("ekranddd.bin"));
    ASSERT_EQ(plik.size(), 3 * static_cast<qsizetype>(Z::kRozmiar));
    for (int i = 0; i < 2; ++i) {
        Z zapisany;
        ASSERT_TRUE(zapisany.ZBajtow(QByteArrayView(plik).sliced(i * Z::kRozmiar)));
        EXPECT_EQ(zapisany.OstatniePobranie, s.teraz);
        EXPECT_FALSE(zapisany.Aktywne);
    }

    // the job is once done: a card job of kind 2 is due again only with its days passed
    s.tiki(20);
    EXPECT_TRUE(s.starty().empty());
}

TEST(SilnikDDD, APollThatFailsChangesNothingAndTheTimeOutStillRuns)
{
    Silnik s;
    Z &z = s.dodaj(100002, Z::RodzajJednokrotnie);
    ustawTransmisje(z);
    z.Bezczynnosc = 100;
    // Makes the read return before it hands over the queued success, so the job must stay active
    // and go on ageing: 100 + 15 ticks = 115.
    s.kanal.wynikWszystkich = WynikDDD::Przerwane;
    s.kanal.wszystkie.push_back({stan(100002, 0, 0)});
    s.doTiku(15);
    EXPECT_TRUE(z.Aktywne);
    EXPECT_EQ(z.Bezczynnosc, 115);
    // no poll while nothing transmits
    Silnik t;
    // Marked as downloaded so that it never starts; with no transfer running there is nothing to
    // poll on ticks 15 and 30.
    t.dodaj(100002, Z::RodzajJednokrotnie).OstatniePobranie = kStart;
    t.doTiku(30);
    EXPECT_EQ(t.kanal.odczytyWszystkich, 0);
}

// --- the timer event ---------------------------------------------------------------------------

TEST(SilnikDDD, ATickDuringAServerCallReturnsAtOnce)
{
    Silnik s;
    Z &z = s.dodaj(100002, Z::RodzajJednokrotnie);
    int wTrakcie = 0;
    // Runs inside each channel call, as a timer event let in by a local event loop would. The
    // nested event must see the busy flag and leave without counting a tick or sending anything;
    // otherwise it would call the channel again and recurse.
    s.kanal.wTrakcie = [&] {
        ++wTrakcie;
        EXPECT_TRUE(s.k->Zajety());
        s.k->Timer1Timer();
    };
    s.tik(); // the start record
    EXPECT_EQ(s.k->Tik(), 1);
    EXPECT_EQ(s.starty().size(), 1u);
    EXPECT_EQ(z.Proby, 1);
    EXPECT_EQ(z.Kolejnosc, 1);
    s.kanal.ramki[100002].push_back(rekord101(100002, ramkaKarty(true)));
    // Two calls fall on this tick, the fetch and the answer; with the start record that makes the
    // 3 hook runs asked for below.
    s.tik(); // the frame fetch and the card's answer
    EXPECT_EQ(s.k->Tik(), 2);
    EXPECT_EQ(s.kanal.pobrania[100002], 1);
    EXPECT_EQ(s.kanal.ile(TRekSterowanieDDD::TypKarta), 1);
    EXPECT_EQ(z.Licznik, 1);
    EXPECT_GE(wTrakcie, 3);
    EXPECT_FALSE(s.k->Zajety());
    // the flag is cleared on every way out: the next tick runs
    s.kanal.wTrakcie = {};
    s.tik();
    EXPECT_EQ(s.k->Tik(), 3);
}

TEST(SilnikDDD, AJobDeletedDuringAServerCallIsNotTouched)
{
    // the console's commands run while a request waits; the step finds the job gone
    for (bool test : {false, true}) {
        SCOPED_TRACE(test);
        Silnik s;
        Z &z = s.dodaj(100002, test ? Z::RodzajTest : Z::RodzajJednokrotnie);
        ustawUwierzytelnianie(z);
        s.kanal.ramki[100002].push_back(stan(100002, 0, 0));
        // The hook runs on each call, so it deletes only while a job is left. The list owns the
        // job, so z must not be used after the ticks below.
        s.kanal.wTrakcie = [&] {
            if (s.k->LiczbaZadan() > 0)
                s.k->Zadania().usun(0);
        };
        // A test is stepped on tick 5, a download on tick 2; in both the queued state would end
        // the job with a stop if it were still there.
        s.doTiku(test ? 5 : 2);
        EXPECT_EQ(s.k->LiczbaZadan(), 0);
        EXPECT_EQ(s.stopy(), 0);
    }
}

TEST(SilnikDDD, TheTickKeepsItsOrder)
{
    Silnik s;
    Z &z = s.dodaj(100002, Z::RodzajJednokrotnie);
    z.OstatniePobranie = kStart; // nothing to start
    z.Przerwa = 3;
    // Both pauses and the idle time are counted on each tick, also with nothing to start. The
    // third tick leaves the global pause at 0, not below.
    s.k->UstawPrzerweGlobalna(2);
    s.tik();
    EXPECT_EQ(z.Przerwa, 2);
    EXPECT_EQ(z.Bezczynnosc, 1);
    EXPECT_EQ(s.k->PrzerwaGlobalna(), 1);
    EXPECT_EQ(s.odswiezenia, 1) << "one repaint at the end";
    s.tiki(2);
    EXPECT_EQ(s.k->PrzerwaGlobalna(), 0);
    EXPECT_EQ(z.Przerwa, 0);
    s.doTiku(9);
    EXPECT_EQ(s.odswiezenia, 9);
    EXPECT_EQ(s.zapytaniaOKierowcow, 0);
    s.tik(); // tick 10: the driver refresh, which repaints too
    EXPECT_EQ(s.zapytaniaOKierowcow, 1);
    EXPECT_GE(s.odswiezenia, 11);
    s.doTiku(69);
    EXPECT_EQ(s.zapytaniaOKierowcow, 1);
    s.tik();
    EXPECT_EQ(s.zapytaniaOKierowcow, 2) << "once a minute, at tick mod 60 = 10";
    EXPECT_FALSE(s.k->Zajety());
}

} // namespace silnikddd_test
