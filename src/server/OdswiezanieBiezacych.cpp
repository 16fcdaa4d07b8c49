/*
 * Runs a background loop that first works off queued jobs (icons, signal definitions) and then, by
 * step counters, asks for the vehicle list, the current events or the driver sums. Answers are
 * decoded on the loop's thread, and the results are applied on this object's thread through
 * runOnThreadOf. The PobieranieTrwa flag of the shared access object admits one request at a time,
 * so a step that finds it taken has to try later. UruchomWatek begins the loop and ZatrzymajWatek
 * joins it; the connection belongs to the thread that made it and is replaced when another thread
 * asks for it.
 */
#include "server/OdswiezanieBiezacych.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/Tick.h"
#include "platform/UiServices.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"
#include "server/KodDekodXML.h"
#include "server/RozkazXML.h"
#include "server/TransmisjaDev.h"
#include "server/WywolanieGUI.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdlib>

// Set by the constructor; the destructor clears it only if it still points at the object being
// destroyed, so a newer instance stays registered.
TOKontaktXML *OKontaktXML = nullptr;

namespace {

const QString kNapisZadan = QStringLiteral("Trwa pobieranie danych pojazdów...");

// The fallback stands in for text that is not a number, so a bad field costs that field and not
// the whole block.
std::int32_t intOr(QByteArrayView v, std::int32_t fallback)
{
    return velmo::parseInt32(v).value_or(fallback);
}

} // namespace

// --- the current-events answer ---------------------------------------------------------------

void OdswiezanieBiezacych::DodajOpcje(TRozkazXML &request)
{
    // Passed to zadanie as its line builder, so it runs again on the new request when one is
    // repeated after a login.
    request.dodajLinie("<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>")
            .dodajLinie("<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>")
            .dodajLinie("<POMIARY07></POMIARY07>");
}

namespace {

// One line of the answer as its reader sees it: the tag of a block line ("<NAME>" or "</NAME>"
// alone) or of a field line ("<NAME>value</NAME>"), as views into the line.
struct LineView
{
    // Other is whatever the reader skips: plain text, a value without its closing tag, or text
    // after a closing tag.
    enum Kind { Other, Open, Close, Field } kind = Other;
    // Both point into the classified line, so they hold only as long as the answer's bytes do;
    // what must outlive the reading is copied.
    QByteArrayView tag, value;
};

// Example: "  <NR>12</NR>" skips two blanks, takes the tag NR and the rest "12</NR>", finds the
// closing tag at 2 and gives a Field with the value "12".
LineView classify(QByteArrayView line)
{
    LineView v;
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    // At least three characters are needed from the "<" on, which also makes the look at line[i +
    // 1] below stay within the line.
    if (i + 2 >= line.size() || line[i] != '<')
        return v;
    const bool closing = line[i + 1] == '/';
    const qsizetype nameAt = i + (closing ? 2 : 1);
    const qsizetype gt = line.indexOf('>', nameAt);
    if (gt < 0)
        return v;
    v.tag = line.sliced(nameAt, gt - nameAt);
    QByteArrayView rest = line.sliced(gt + 1);
    while (!rest.isEmpty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.chop(1);
    // Nothing but blanks after the tag makes it a block line; an empty value is written
    // "<NR></NR>" and so still comes out as a Field.
    if (rest.isEmpty()) {
        v.kind = closing ? LineView::Close : LineView::Open;
        return v;
    }
    if (closing)
        return v;
    // the value ends at the first closing tag of its own name
    for (qsizetype at = 0; (at = rest.indexOf("</", at)) >= 0; at += 2) {
        // The character after the name must be ">": in a value of NR, "</NRX>" starts with the
        // right letters but does not end the value, and the search goes on.
        const QByteArrayView after = rest.sliced(at + 2);
        if (after.startsWith(v.tag) && after.size() > v.tag.size() && after[v.tag.size()] == '>') {
            v.kind = LineView::Field;
            v.value = rest.first(at);
            return v;
        }
    }
    // The tag is already filled here although the kind is Other, so callers have to test the kind
    // before the tag.
    return v;
}

} // namespace

// A state machine over the lines: `where` names the block being read, and lines that mean nothing
// there are ignored. Records are handed over at their closing line, so a block cut off by the end
// of the answer is dropped. The time t decides whether an event is fresh, and now is the reception
// time a fresh one gets.
void OdswiezanieBiezacych::CzytajOdpowiedz(const QByteArray &answer, TDateTime t, TDateTime now,
                                           TOdpowiedzZdarzen &out)
{
    out.Stany.clear();
    out.Komunikaty.clear();
    // the answer is walked in place, line by line (CR LF, LF or CR): a current-events answer for
    // a large fleet is megabytes, and a list of its lines would cost more than reading them
    // (the smallest block, "<ZDARZENIE>" and "</ZDARZENIE>" on two lines, has 24 bytes: closing
    // tags that form no block cannot make the reservation outgrow the answer)
    out.Stany.reserve(std::size_t(
            std::min<qsizetype>(answer.count("</ZDARZENIE>"), answer.size() / 24)));

    // the names of this answer (drivers and states), found by number; the first of a number wins
    std::unordered_map<std::int32_t, QByteArray> names;
    // An unknown number gives an empty text, which the callers treat as "no name".
    auto name = [&](std::int32_t nr) {
        const auto it = names.find(nr);
        return it == names.end() ? QByteArray() : it->second;
    };

    enum class Where { Top, Names, Name, Event, State, Message };
    Where where = Where::Top;
    // The name table is taken once and only ahead of the first event, as names are looked up while
    // the events are being read.
    bool namesSeen = false, eventsSeen = false;
    std::int32_t nameNr = 0;
    QByteArray nameText;
    // Byte offset of the event's opening line; endEvent cuts the whole block out of the answer
    // from here for the decoder.
    qsizetype eventFirst = 0;
    QList<QByteArray> p7Lines;
    TOdpowiedzZdarzen::TStan current;
    int stateCount = 0;
    StanUrzadzenia::TWpis stateEntry;
    TRekKomunikatTerminala message;

    // Everything an event gathers is reset here, since the previous one was moved out or abandoned
    // half read. BlokStanow gets a fresh block because the states are written through it before
    // the event ends.
    auto startEvent = [&](qsizetype i) {
        where = Where::Event;
        eventsSeen = true;
        eventFirst = i;
        p7Lines.clear();
        stateCount = 0;
        current = TOdpowiedzZdarzen::TStan{};
        current.Stan.BlokStanow = TBlokStanow{};
    };
    // The order inside counts: decoding fills the record, and only then are the driver number and
    // the event's own time there to be used. The hand-over stands outside the try, so a decoding
    // failure does not lose the event or its states.
    auto endEvent = [&](qsizetype end) {
        TRekZdarzenieStare &r = current.Stan;
        try {
            TTekstyZdarzenia texts;
            KodDekodXML::DekodujZdarzenieTekst(QByteArrayView(answer).sliced(eventFirst, end - eventFirst),
                                               r, &texts);
            // the P7 decoder reads only its three lines: handing it just those is the same
            const bool p7 = KodDekodXML::DekodujP7(KodDekodXML::linie(p7Lines), current.P7);
            // The first byte tells whether the block holds decoded data: 7 when the decoder took
            // the lines, 0 when not.
            current.P7[0] = p7 ? 7 : 0;
            if (p7)
                r.BlokDanych = current.P7;
            // the field is empty in a fresh record; an unknown driver leaves it so
            if (const QByteArray driver = name(intOr(texts.KIER, 0)); !driver.isEmpty())
                r.UstawNazweZBloku(driver);
            // an event near the moment of the answer (or after it) was received now; an old one
            // keeps its own time
            const TDateTime te = r.Czas();
            // With t at 12:00, an event of 11:45 is 15 minutes old and gets now; one of 11:20 is
            // 40 minutes old and keeps 11:20.
            const bool fresh = te > t || std::llabs(Robocze::RoznicaMinut(t - te)) < 30;
            r.UstawCzasOdbioru(fresh ? now : te);
        } catch (...) {
            // an unreadable event is still handed over as far as it was read
        }
        out.Stany.push_back(std::move(current));
        where = Where::Top;
    };

    const qsizetype n = answer.size();
    const char *text = answer.constData();
    for (qsizetype at = 0; at < n;) {
        // the next line: [at, end), the following one from `next`
        qsizetype end = at;
        while (end < n && text[end] != '\r' && text[end] != '\n')
            ++end;
        qsizetype next = end;
        // CR LF is skipped as one break; taking it as two would only add an empty line, which
        // classify calls Other.
        if (next < n)
            next += (text[next] == '\r' && next + 1 < n && text[next + 1] == '\n') ? 2 : 1;
        const QByteArrayView line(text + at, end - at);
        const qsizetype lineStart = at;
        at = next;
        const LineView v = classify(line);
        if (v.kind == LineView::Other)
            continue;
        // a block's opening line (re)starts it wherever the reader is
        if (v.kind == LineView::Open && v.tag == "ZDARZENIE") {
            // An event still open at this point is discarded, because only a closing line calls
            // endEvent.
            startEvent(lineStart);
            continue;
        }
        switch (where) {
        case Where::Top:
            if (v.kind != LineView::Open)
                break;
            if (v.tag == "NAZWY" && !namesSeen && !eventsSeen) {
                namesSeen = true;
                where = Where::Names;
            } else if (v.tag == "RQP") {
                // A fresh record, so that a field absent from this message is not inherited from
                // the one before.
                message = TRekKomunikatTerminala{};
                where = Where::Message;
            }
            break;
        case Where::Names:
            if (v.kind == LineView::Open && v.tag == "NAZWA") {
                // Cleared for each entry: one without NR is stored under 0, and one without SS
                // gets an empty name.
                nameNr = 0;
                nameText.clear();
                where = Where::Name;
            } else if (v.kind == LineView::Close && v.tag == "NAZWY") {
                where = Where::Top;
            }
            break;
        // An entry reaches the table at its own closing tag; if NAZWY closes first, the unfinished
        // entry is dropped. The name is cut to 20 bytes.
        case Where::Name:
            if (v.kind == LineView::Field && v.tag == "NR")
                nameNr = intOr(v.value, 0);
            else if (v.kind == LineView::Field && v.tag == "SS")
                nameText = v.value.first(std::min<qsizetype>(v.value.size(), 20)).toByteArray();
            else if (v.kind == LineView::Close && v.tag == "NAZWA") {
                names.try_emplace(nameNr, nameText);
                where = Where::Names;
            } else if (v.kind == LineView::Close && v.tag == "NAZWY") {
                where = Where::Top;
            }
            break;
        case Where::Event:
            if (v.kind == LineView::Field && v.tag.startsWith("P7"))
                p7Lines.append(line.toByteArray());
            else if (v.kind == LineView::Open && v.tag == "STAN") {
                // A state without an N line starts with the name of number -1, the same number an
                // unreadable N falls back to.
                stateEntry = StanUrzadzenia::TWpis{};
                stateEntry.B = -1;
                stateEntry.Nazwa = name(-1);
                where = Where::State;
            } else if (v.kind == LineView::Close && v.tag == "ZDARZENIE") {
                endEvent(end);
            }
            break;
        case Where::State:
            // The size is checked before the letter is taken, so longer tags and the empty tag do
            // not reach the switch.
            if (v.kind == LineView::Field && v.tag.size() == 1) {
                switch (v.tag[0]) {
                case 'N': stateEntry.Nazwa = name(intOr(v.value, -1)); break;
                case 'B': stateEntry.B = intOr(v.value, -1); break;
                case 'I': stateEntry.I = intOr(v.value, 0); break;
                case 'S': stateEntry.S = intOr(v.value, 0); break;
                case 'M': stateEntry.M = v.value == "1"; break;
                // The cast keeps the low eight bits: 300 becomes 44.
                case 'P': stateEntry.P = static_cast<std::uint8_t>(intOr(v.value, 0)); break;
                default: break;
                }
            } else if (v.kind == LineView::Close && v.tag == "STAN") {
                // 16 states at most; further ones are ignored
                if (stateCount < StanUrzadzenia::kLiczbaWpisow)
                    StanUrzadzenia::Zapisz(*current.Stan.BlokStanow, stateCount++, stateEntry);
                where = Where::Event;
            } else if (v.kind == LineView::Close && v.tag == "ZDARZENIE") {
                // The event ends although its STAN was not closed; that state is not written, the
                // earlier ones stay.
                endEvent(end);
            }
            break;
        case Where::Message:
            // Unreadable numbers become 0, which the check at the closing tag rejects for IDP and
            // ID; WK becomes 4 instead and is not checked. A time before zero is raised to 0 and
            // so rejected too.
            if (v.kind == LineView::Field) {
                if (v.tag == "IDP")
                    message.IDP = intOr(v.value, 0);
                else if (v.tag == "ID")
                    message.ID = intOr(v.value, 0);
                else if (v.tag == "WK")
                    message.WK = intOr(v.value, 4);
                else if (v.tag == "CZ")
                    message.CZ = std::max<TDateTime>(0, Robocze::TekstXMLNaDataCzas(v.value));
                else if (v.tag == "TR")
                    message.TR = v.value.first(std::min<qsizetype>(v.value.size(), 160)).toByteArray();
            } else if (v.kind == LineView::Close && v.tag == "RQP") {
                // A message lacking its numbers, time or text is dropped silently.
                if (message.IDP > 0 && message.CZ > 0 && message.ID > 0 && !message.TR.isEmpty())
                    out.Komunikaty.push_back(std::move(message));
                where = Where::Top;
            }
            break;
        }
    }
}

// States go in before messages, each group in the order of the answer. The store is changed by
// these calls, so this belongs on the thread that owns it; aktualneZdarzenia sees to that.
void OdswiezanieBiezacych::Przekaz(const TOdpowiedzZdarzen &odpowiedz, TStanyPojazdow &stany)
{
    for (const TOdpowiedzZdarzen::TStan &s : odpowiedz.Stany)
        stany.PrzyjmijStan(s.Stan, s.P7);
    for (const TRekKomunikatTerminala &m : odpowiedz.Komunikaty)
        stany.PrzyjmijKomunikat(m);
}

// --- the module ------------------------------------------------------------------------------

TOKontaktXML::TOKontaktXML(TODostepXML &dostep, QObject *parent)
    : QObject(parent)
    , m_dx(dostep)
{
    setObjectName(QStringLiteral("TWatekKontaktXML"));
    OKontaktXML = this;
    // The clock is a replaceable function; event freshness and the growth of driver rest both read
    // it.
    Teraz = [] { return velmo::now(); };
    PlikKierowcow = velmo::executableFolder() + QStringLiteral("dbg12_kier.txt");
}

TOKontaktXML::~TOKontaktXML()
{
    // The thread is joined before anything else goes, as its steps use the members and the
    // connection. What the next call frees is a connection made by steps run on this thread.
    ZatrzymajWatek();
    zwolnijPolaczenie();
    if (m_oknoZadan)
        velmo::ui().progressHide();
    if (OKontaktXML == this)
        OKontaktXML = nullptr;
}

void TOKontaktXML::OdpytajWkrotce()
{
    // With a period of 30 the counter becomes 28; the steps raise it to 29, 30 and 31, and the
    // third one asks, being the first above 30.
    LicznikOdpytania = m_dx.OkresOdswiezania.load() - 2;
}

std::size_t TOKontaktXML::DlugoscKolejki()
{
    velmo::WaitLockGuard lock(m_zamekKolejki, kZamekWywolujacegoMs);
    return m_kolejka.size();
}

// False means nothing was queued: the lock was not had in time, or the same kind and parameter
// already wait. A job the thread has taken out no longer counts as waiting, so it can be ordered
// again.
bool TOKontaktXML::ZlecWatkowiKontaktu(std::int32_t rodzaj, std::int32_t parametr)
{
    {
        velmo::WaitLockGuard lock(m_zamekKolejki, kZamekWywolujacegoMs);
        if (!lock)
            return false;
        for (const TRekZadanieKontaktu &z : m_kolejka)
            if (z.Rodzaj == rodzaj && z.Parametr == parametr)
                return false;
        m_kolejka.push_back(TRekZadanieKontaktu{rodzaj, 0, parametr});
    }
    // The counter and the window fields are outside the lock and krokOknaZadan changes them on
    // this object's thread, so definition jobs should be ordered from that thread.
    if (rodzaj == TRekZadanieKontaktu::kDefinicje) {
        if (LiczbaZadanPojazdow == 0 && !m_oknoZadan) {
            // The step total starts at 1 and each job adds one: 2 after the first job, 3 after the
            // second.
            m_krokiOkna = 1;
            m_oknoZadan = true;
            velmo::ui().progressShow(kNapisZadan, m_krokiOkna);
        }
        ++LiczbaZadanPojazdow;
        ++m_krokiOkna;
        velmo::ui().progressShow(kNapisZadan, m_krokiOkna);
    }
    return true;
}

void TOKontaktXML::krokOknaZadan()
{
    --LiczbaZadanPojazdow;
    if (m_oknoZadan) {
        velmo::ui().progressShow(kNapisZadan + u'(' + QString::number(LiczbaZadanPojazdow) + u')',
                                 m_krokiOkna);
        velmo::ui().progressStep(1);
    }
    // Below one the window is closed and the count set back to 0, so the next order opens a new
    // window with a new total.
    if (LiczbaZadanPojazdow < 1) {
        if (m_oknoZadan)
            velmo::ui().progressHide();
        m_oknoZadan = false;
        LiczbaZadanPojazdow = 0;
    }
}

// The pointer leads into StanyKierowcow and holds only until the next driver refresh, which may
// grow or clear the vector. Null when the number is unknown.
const TRekSumaTacho *TOKontaktXML::StanKierowcy(std::int32_t ident) const
{
    const auto it = m_indeksKierowcow.find(ident);
    return it == m_indeksKierowcow.end() ? nullptr : &StanyKierowcow[it->second];
}

// Gives the first two drivers with this vehicle number whose state is not 0; a third is not looked
// for. With one driver the second pointer stays null.
bool TOKontaktXML::KierowcyWPojezdzie(std::int32_t sn, const TRekSumaTacho *&pierwszy,
                                      const TRekSumaTacho *&drugi) const
{
    pierwszy = drugi = nullptr;
    for (const TRekSumaTacho &k : StanyKierowcow) {
        if (k.SN() != sn || k.Stan() == 0)
            continue;
        (pierwszy ? drugi : pierwszy) = &k;
        if (drugi)
            break;
    }
    return pierwszy != nullptr;
}

// --- the thread ------------------------------------------------------------------------------

void TOKontaktXML::UruchomWatek()
{
    if (WatekDziala())
        return;
    // Joins a thread that has ended or is stopping. It sets Koniec, so the flag can be lowered
    // only after this call.
    ZatrzymajWatek();
    zwolnijPolaczenie(); // one made here by steps run on this thread; the thread makes its own
    Koniec = false;
    // Counters of 1000 lie beyond shorter periods, so events and then drivers are asked for in the
    // first steps; the list check, starting from 0, waits its full period.
    LicznikOdpytania = 1000;
    LicznikKierowcow = 1000;
    LicznikListy = 0;
    m_thread.reset(QThread::create([this] {
        // the stop also ends a request the server holds (the watchdog does not tick while the
        // stop joins, and the connection has no time-out of its own)
        velmo::HttpConnection::setThreadStopFlag(&Koniec);
        // Sleeps in slices of at most 10 ms so that a stop is noticed quickly; a period of 25 is
        // slept as 10, 10 and 5.
        auto pause = [this] {
            for (int slept = 0; slept < OkresKrokuMs && !Koniec; slept += 10)
                QThread::msleep(static_cast<unsigned long>(std::min(10, OkresKrokuMs - slept)));
        };
        pause();
        while (!Koniec) {
            pause();
            if (Koniec)
                break;
            Krok();
        }
        // the connection was made in this thread and goes with it
        zwolnijPolaczenie();
    }));
    m_thread->setObjectName(QStringLiteral("TWatekKontaktXML"));
    m_thread->start();
}

void TOKontaktXML::ZatrzymajWatek()
{
    // The flag comes first, or the loop would have no reason to end. The join keeps this thread
    // serving calls, as a step may be handing its results to it through runOnThreadOf at that
    // moment.
    Koniec = true;
    if (m_thread) {
        velmo::joinPumping(*m_thread, this);
        m_thread.reset();
    }
}

// Turns false as soon as a stop is asked for, even while the thread is finishing its last step.
bool TOKontaktXML::WatekDziala() const
{
    return m_thread && !Koniec && !m_thread->isFinished();
}

velmo::HttpConnection *TOKontaktXML::polaczenie()
{
    if (m_httpw && m_httpw->thread() != QThread::currentThread())
        zwolnijPolaczenie();
    if (!m_httpw) {
        m_httpw = std::make_unique<velmo::HttpConnection>();
        // The send in zadanie names the connection by its HTTPw kind, so it has to be registered
        // before the first request.
        m_dx.ZarejestrujPolaczenie(TPolaczenie::HTTPw, m_httpw.get());
    }
    return m_httpw.get();
}

void TOKontaktXML::zwolnijPolaczenie()
{
    if (!m_httpw)
        return;
    // Unregistered before it is destroyed, so the access object keeps no pointer to a dead
    // connection; one registered by somebody else is left alone.
    if (m_dx.Polaczenie(TPolaczenie::HTTPw) == m_httpw.get())
        m_dx.ZarejestrujPolaczenie(TPolaczenie::HTTPw, nullptr);
    m_httpw.reset();
}

// A store set in Stany takes precedence over the global module's. Null when there is neither,
// which the caller checks.
TStanyPojazdow *TOKontaktXML::stany() const
{
    if (Stany)
        return Stany;
    return OTransmisjaDev ? &OTransmisjaDev->Stany : nullptr;
}

// Queued jobs run even with polling switched off. After them a step does at most one periodic
// task: the list first, then the events, then the drivers.
void TOKontaktXML::Krok()
{
    wykonajZadania();
    if (!OdpytywanieWlaczone || Koniec)
        return;
    ++LicznikKierowcow;
    ++LicznikOdpytania;
    ++LicznikListy;
    if (LicznikListy > kOkresListy) {
        // While another request runs, the counter stays above its limit and the step ends here, so
        // the list check keeps its turn ahead of events and drivers.
        if (!m_dx.PobieranieTrwa.load()) {
            LicznikListy = 0;
            sprawdzListe();
        }
        return;
    }
    if (!glowny::PytajOZdarzenia.load())
        return;
    if (LicznikOdpytania > m_dx.OkresOdswiezania.load()) {
        LicznikOdpytania = 0;
        aktualneZdarzenia();
    } else if (LicznikKierowcow > kOkresKierowcow) {
        // Reached only when no events were due; a driver refresh that had to give way keeps its
        // counter and comes in a later step.
        LicznikKierowcow = 0;
        odswiezKierowcow();
    }
}

// Sends one command and returns its status, also kept in OstatniStatus. An empty `linie` adds no
// lines; without ponownieLoguj a lost session is simply returned as the status.
int TOKontaktXML::zadanie(QByteArrayView polecenie, const std::function<void(TRozkazXML &)> &linie,
                          QByteArray &odpowiedz, bool ponownieLoguj)
{
    bool expected = false;
    // Testing and taking the flag is one atomic operation, so two threads cannot both find it
    // free.
    if (!m_dx.PobieranieTrwa.compare_exchange_strong(expected, true)) {
        OstatniStatus = StatusXML::NieRozpoczete; // the vehicle list or another request runs
        return StatusXML::NieRozpoczete;
    }
    // Gives the flag back on each way out, an exception included; otherwise no later request could
    // start.
    struct Release
    {
        std::atomic<bool> &flag;
        ~Release() { flag = false; }
    } release{m_dx.PobieranieTrwa};
    polaczenie();
    const TODostepXML::TSposobWyslania how{TPolaczenie::HTTPw, false, StatusXML::NieWyslaneWatku,
                                           StatusXML::NieWyslaneWatku};
    // Builds the request anew at each call, so the one repeated after a login does not reuse what
    // was made for the lost session.
    auto send = [&] {
        TRozkazXML q = m_dx.NowyRozkaz(polecenie);
        if (linie)
            linie(q);
        return m_dx.WyslijRozkaz(q, &odpowiedz, how);
    };
    int s = send();
    // One login and one repeat at most; a second unknown session is returned as it is.
    // PobieranieTrwa stays taken all the while.
    if (s == StatusXML::SesjaNieznana && ponownieLoguj && !Koniec) {
        // the login belongs to the GUI thread (its connection and the global state)
        velmo::runOnThreadOf(this, [this] { m_dx.ZalogujPoUtracieSesji(); });
        s = send();
    }
    OstatniStatus = s;
    return s;
}

void TOKontaktXML::wykonajZadania()
{
    // Each job is taken out under the lock and carried out without it, so new jobs can be ordered
    // during a slow request.
    while (!Koniec) {
        std::optional<TRekZadanieKontaktu> z;
        {
            velmo::WaitLockGuard lock(m_zamekKolejki, kZamekWatkuMs);
            if (!lock || m_kolejka.empty())
                return;
            z = m_kolejka.front();
            m_kolejka.pop_front();
        }
        if (wykonaj(*z))
            continue;
        ++z->Proby;
        // With a limit of 3, the first and second failures put the job back at the end of the
        // queue and the third drops it.
        if (z->Proby < kMaksProb) {
            velmo::WaitLockGuard lock(m_zamekKolejki, kZamekWatkuMs);
            if (lock)
                m_kolejka.push_back(*z);
        }
        QThread::msleep(static_cast<unsigned long>(PauzaPoBledzieMs));
        // a failed job waits for the next second: the same second would only fail it again
        return;
    }
}

// True means finished with, not necessarily successful; false asks for another try. An unknown
// kind counts as finished, so it cannot circle in the queue.
bool TOKontaktXML::wykonaj(TRekZadanieKontaktu &z)
{
    switch (z.Rodzaj) {
    case TRekZadanieKontaktu::kIkona:
        return ikona(z.Parametr);
    case TRekZadanieKontaktu::kDefinicje: {
        const bool ok = definicje(z.Parametr);
        velmo::runOnThreadOf(this, [this] { krokOknaZadan(); });
        return ok;
    }
    default:
        return true;
    }
}

bool TOKontaktXML::ikona(std::int32_t numer)
{
    QByteArray answer;
    const int s = zadanie("Bitmap", [numer](TRozkazXML &q) { q.dodaj("NUMER", numer); }, answer);
    // Only a request that never got out is worth repeating; a refusal by the server or an
    // unreadable picture ends the job without a signal.
    if (s == StatusXML::NieRozpoczete || s == StatusXML::NieWyslaneWatku)
        return false;
    if (s == StatusXML::OK) {
        QImage image;
        if (image.loadFromData(answer, "BMP")) {
            image = image.convertToFormat(QImage::Format_RGB888);
            velmo::runOnThreadOf(this, [&] { Q_EMIT ikonaPobrana(numer, image); });
        }
    }
    return true;
}

bool TOKontaktXML::definicje(std::int32_t sn)
{
    const QString number = QString::number(sn);
    const bool recent = OstatnieDefinicje.contains(number);
    // Keeps the list at its limit: at 10 of 10 the oldest number leaves before the new one is
    // added. `recent` was read beforehand, so the number leaving now still counts.
    if (OstatnieDefinicje.size() > kOstatnieDefinicje - 1)
        OstatnieDefinicje.removeFirst();
    OstatnieDefinicje.append(number);
    if (recent)
        return true;
    QByteArray answer;
    const int s = zadanie("PodajDefinicjeSygnalow",
                          [sn](TRozkazXML &q) { q.dodaj("SNPOJAZD", sn); }, answer);
    if (s == StatusXML::NieRozpoczete || s == StatusXML::NieWyslaneWatku)
        return false;
    if (s == StatusXML::OK) {
        try {
            // The table is read, changed for this vehicle and saved here; the change is announced
            // only after a successful save. An exception ends the job without an announcement.
            TOBXML_SygnalyPoj table;
            table.Wczytaj();
            table.ZastapZOdpowiedzi(sn, answer, true);
            if (table.Zapisz()) {
                velmo::runOnThreadOf(this, [this, sn] {
                    TOBXML_SygnalyPoj::ZglosZmiane();
                    Q_EMIT definicjePobrane(sn);
                });
            }
        } catch (...) {
        }
    }
    return true;
}

void TOKontaktXML::aktualneZdarzenia()
{
    QByteArray answer;
    const int s = zadanie("PrzeslijAktualneZdarzenia", &OdswiezanieBiezacych::DodajOpcje, answer);
    // An answer that arrives after a stop was asked for is thrown away, with no hand-over to the
    // object's thread.
    if (s != StatusXML::OK || Koniec)
        return;
    ++LiczbaOdpytan;
    const TDateTime t = Teraz();
    CzasOstatnichZdarzen = t;
    TOdpowiedzZdarzen decoded;
    try {
        OdswiezanieBiezacych::CzytajOdpowiedz(answer, t, t, decoded);
    } catch (const std::exception &) {
        return; // an answer too large to decode is dropped; an exception must not end the thread
    }
    // one hand-over for the whole answer, in the answer's order: states, messages, the end
    velmo::runOnThreadOf(this, [&] {
        // Without a store the states are dropped, but the closing signal is still sent. Changes
        // are announced only for the global module's store, not for one set in Stany.
        if (TStanyPojazdow *store = stany()) {
            OdswiezanieBiezacych::Przekaz(decoded, *store);
            if (!Stany && OTransmisjaDev)
                OTransmisjaDev->OglosZmiany();
        }
        Q_EMIT zdarzeniaPrzyjete();
    });
}

void TOKontaktXML::odswiezKierowcow()
{
    DaneKierowcow.clear();
    try {
        if (PobierzSumyTacho) {
            PobierzSumyTacho(DaneKierowcow);
        } else {
            TOXMLDataRAW raw;
            raw.BezNadzoru = true;
            raw.PobierzSumyTacho(DaneKierowcow);
        }
    } catch (...) {
        // A failed read leaves an empty list, not a partial one; applying it keeps the driver
        // states already known.
        DaneKierowcow.clear();
    }
    ++LiczbaOdswiezenKierowcow;
    velmo::runOnThreadOf(this, [this] { zastosujKierowcow(); });
}

void TOKontaktXML::zastosujKierowcow()
{
    const TDateTime t = Teraz();
    try {
        QByteArray text = "ident;nazwa;lastStan;lastSN;TJazda;TPraca;PrzerwaCiagla;";
        auto minutes = [](double span) { return QByteArray::number(Robocze::RoznicaMinut(span)); };
        // Works on a copy, so the corrections below do not touch DaneKierowcow; the text line is
        // made first and shows the figures as received.
        for (TRekSumaTacho r : DaneKierowcow) {
            text += "\r\n" + QByteArray::number(r.Identyfikator()) + ';' + r.Nazwa() + ';'
                    + QByteArray::number(r.Stan()) + ';' + QByteArray::number(r.SN()) + ';'
                    + minutes(r.Okres(3)) + ';' + minutes(r.Okres(2)) + ';' + minutes(r.Okres(4))
                    + ';';
            // For state 0 the time since the state began is added to Okres(0) and Okres(4). With 4
            // hours received and 6 passed, Okres(4) is 600 minutes, above 540, and the three
            // fields are zeroed. That comes before the limit below, which is computed from the
            // day's parts.
            if (r.Stan() == 0) {
                const double wyslany = r.Okres(0);
                const double rest = t - r.CzasStanu();
                r.zapisz(136, r.Okres(0) + rest);
                r.zapisz(168, r.Okres(4) + rest);
                if (Robocze::RoznicaMinut(r.Okres(4)) > 540) {
                    r.zapisz(144, 0.0);
                    r.zapisz(152, 0.0);
                    r.zapisz(160, 0.0);
                }
                // the rest grows into what is left of the driver's day, never past it: the day's
                // parts add up to 24 hours at most (the server's own figure is kept)
                const double reszta = 1.0 - (r.Okres(1) + r.Okres(2) + r.Okres(3));
                if (r.Okres(0) > reszta)
                    r.zapisz(136, std::max(reszta, wyslany));
            }
            // A driver is the same only if number and name both agree; a changed name adds a
            // second entry under that number.
            const auto it = std::find_if(StanyKierowcow.begin(), StanyKierowcow.end(),
                                         [&](const TRekSumaTacho &k) {
                                             return k.Identyfikator() == r.Identyfikator()
                                                    && k.Nazwa() == r.Nazwa();
                                         });
            if (it != StanyKierowcow.end())
                *it = r;
            else
                StanyKierowcow.push_back(r);
        }
        // The result is ignored on purpose of flow: the states below are indexed whether or not
        // the file could be written.
        QSaveFile f(PlikKierowcow);
        if (f.open(QIODevice::WriteOnly))
            (void)(f.write(text) == text.size() && velmo::zatwierdzPlik(f));
        // Built anew after the vector has its final order; for a repeated number the first entry
        // wins.
        m_indeksKierowcow.clear();
        for (std::size_t i = 0; i < StanyKierowcow.size(); ++i)
            m_indeksKierowcow.try_emplace(StanyKierowcow[i].Identyfikator(), i);
    } catch (...) {
        // Both are cleared together, since an index left behind would point past the end of the
        // empty vector.
        StanyKierowcow.clear();
        m_indeksKierowcow.clear();
    }
    CzasStanowKierowcow = velmo::tickMs();
}

// Compares the vehicle numbers as sets, so order and repeats do not matter. It changes no list
// itself: a difference is only signalled. A lost session is not renewed from here, as the last
// argument is false.
void TOKontaktXML::sprawdzListe()
{
    QByteArray answer;
    const int s = zadanie("PobierzFastDostepnePojazdy", {}, answer, false);
    ++LiczbaSprawdzenListy;
    if (s != StatusXML::OK)
        return;
    QSet<std::int32_t> seen;
    QByteArray tag, value;
    for (const QByteArray &line : velmo::splitLines(answer)) {
        if (!ObslXML::RozbierzLinie(line, tag, value) || tag != "PJ")
            continue;
        const qsizetype semi = value.indexOf(';');
        if (semi < 0)
            continue;
        // "12;7" gives vehicle 12 with 7 as its second number; the vehicle counts only if both are
        // readable and not 0.
        const std::int32_t sn = intOr(QByteArrayView(value).first(semi), 0);
        const std::int32_t id = intOr(QByteArrayView(value).sliced(semi + 1), 0);
        if (sn != 0 && id != 0)
            seen.insert(sn);
    }
    const QList<std::int32_t> known = m_dx.NumeryPojazdow();
    const QSet<std::int32_t> knownSet(known.begin(), known.end());
    if (seen != knownSet)
        velmo::runOnThreadOf(this, [this] { Q_EMIT listaPojazdowInna(); });
}
