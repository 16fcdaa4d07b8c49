#include "server/XMLDataRAW.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"

#include <QCoreApplication>
#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

std::atomic<TPasekTransmisji *> g_wspolnyPasek{nullptr};

constexpr std::size_t kChunk = 262144; // inflation moves 256 KiB at a time

// The length-prefixed records of an inflated answer, fed in pieces as they come out of the
// inflater: [int32 LE length][body]. A body up to 528 bytes is zero-filled to 528; of a longer one
// the first 528 bytes are kept and the rest skipped; a negative length ends the reading. A record
// the data end cuts short is dropped and the reading counts as done.
class RecordReader
{
public:
    RecordReader(std::vector<TRekZdarzenie> &out, std::size_t limit)
        : m_out(out)
        , m_limit(limit)
    {}

    void feed(const std::uint8_t *p, std::size_t n)
    {
        while (n > 0 && m_state != State::Done) {
            switch (m_state) {
            case State::Length: {
                // the common case: a whole record of at most 528 bytes in the piece
                if (m_lenHave == 0 && n >= 4) {
                    const std::int32_t len = le32(p);
                    if (len >= 0 && len <= static_cast<std::int32_t>(TRekZdarzenie::kRozmiar)
                        && n >= 4 + static_cast<std::size_t>(len)) {
                        if (!room())
                            return;
                        std::memcpy(m_out.emplace_back().bajty.data(), p + 4,
                                    static_cast<std::size_t>(len));
                        p += 4 + len;
                        n -= 4 + static_cast<std::size_t>(len);
                        continue;
                    }
                }
                const std::size_t take = std::min<std::size_t>(4 - m_lenHave, n);
                std::memcpy(m_len + m_lenHave, p, take);
                m_lenHave += take;
                p += take;
                n -= take;
                if (m_lenHave == 4)
                    startRecord(le32(m_len));
                break;
            }
            case State::Body: {
                const std::size_t take = std::min(m_bodyNeed - m_bodyHave, n);
                std::memcpy(m_out.back().bajty.data() + m_bodyHave, p, take);
                m_bodyHave += take;
                p += take;
                n -= take;
                if (m_bodyHave == m_bodyNeed)
                    m_state = m_skip > 0 ? State::Skip : State::Length;
                break;
            }
            case State::Skip: {
                const std::size_t take
                        = static_cast<std::size_t>(std::min<std::uint64_t>(m_skip, n));
                m_skip -= take;
                p += take;
                n -= take;
                if (m_skip == 0)
                    m_state = State::Length;
                break;
            }
            case State::Done:
                break;
            }
        }
    }

    // The data ended: a record still incomplete is dropped. False when the record limit stopped
    // the reading.
    bool finish()
    {
        if (m_state == State::Body || m_state == State::Skip)
            m_out.pop_back();
        m_state = State::Done;
        return !m_overflow;
    }

private:
    enum class State { Length, Body, Skip, Done };

    static std::int32_t le32(const std::uint8_t *p)
    {
        return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                         | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    }

    bool room()
    {
        if (m_out.size() < m_limit)
            return true;
        m_overflow = true;
        m_state = State::Done;
        return false;
    }

    void startRecord(std::int32_t len)
    {
        m_lenHave = 0;
        if (len < 0) {
            m_state = State::Done;
            return;
        }
        if (!room())
            return;
        m_out.emplace_back(); // zero-filled; the body is written into it in place
        m_bodyNeed = std::min<std::size_t>(static_cast<std::size_t>(len), TRekZdarzenie::kRozmiar);
        m_bodyHave = 0;
        m_skip = static_cast<std::uint64_t>(len) - m_bodyNeed;
        m_state = m_bodyNeed > 0 ? State::Body : (m_skip > 0 ? State::Skip : State::Length);
    }

    std::vector<TRekZdarzenie> &m_out;
    std::size_t m_limit;
    State m_state = State::Length;
    std::uint8_t m_len[4] = {};
    std::size_t m_lenHave = 0;
    std::size_t m_bodyNeed = 0;
    std::size_t m_bodyHave = 0;
    std::uint64_t m_skip = 0;
    bool m_overflow = false;
};

QString number(qint64 n)
{
    return QString::number(n);
}

} // namespace

TOXMLDataRAW::TOXMLDataRAW(QObject *parent)
    : QObject(parent)
    , m_http(std::make_unique<velmo::HttpConnection>())
{
    setObjectName(QStringLiteral("TOXMLDataRAW"));
    m_http->setTransferTimeout(kLimitOdczytuMs);
    m_http->setProgressCallback(
            [this](qint64 done, qint64 total, bool upload) { postep(done, total, upload); });
    Pasek = g_wspolnyPasek.load();
    m_timer1.setInterval(0);
    connect(&m_timer1, &QTimer::timeout, this, &TOXMLDataRAW::Timer1Timer);
}

TOXMLDataRAW::~TOXMLDataRAW() = default;

void TOXMLDataRAW::UstawWspolnyPasek(TPasekTransmisji *pasek)
{
    g_wspolnyPasek = pasek;
}

void TOXMLDataRAW::UstawLimitOdczytu(int ms)
{
    m_http->setTransferTimeout(ms);
}

void TOXMLDataRAW::UruchomWatchdog(int okresMs)
{
    LicznikCzasu = 0;
    m_timer1.setInterval(okresMs);
    m_timer1.start();
}

void TOXMLDataRAW::ZatrzymajWatchdog()
{
    m_timer1.stop();
    m_timer1.setInterval(0);
}

void TOXMLDataRAW::Timer1Timer()
{
    int v = LicznikCzasu.load();
    if (v < 0)
        return;
    if (v + 1 <= kLimitPrzestoju) {
        LicznikCzasu.compare_exchange_strong(v, v + 1);
        return;
    }
    if (!(oglowny && oglowny->TrybAutoRaporty))
        TraceBledySledzenia(QStringLiteral("Timeout XMLDataRAW"));
    ZatrzymajWatchdog();
    LicznikCzasu = -1;
    if (const std::uint64_t id = m_http->runningRequest())
        m_http->abort(id);
}

void TOXMLDataRAW::postep(qint64 done, qint64 total, bool upload)
{
    // Qt closes a request with an empty upload report, which announces and moves nothing
    if (done == 0 && total == 0)
        return;
    if (!m_kierunek || *m_kierunek != upload) {
        if (m_kierunek)
            koniecPostepu();
        m_kierunek = upload;
        if (Pasek)
            Pasek->Pasek2Start(std::max<qint64>(total, 0));
        if (PostepTransmisji) {
            PostepTransmisji->rozmiar
                    = static_cast<std::int32_t>(std::clamp<qint64>(total, 0, INT32_MAX));
            PostepTransmisji->przeslano = 0;
        }
    }
    if (Pasek)
        Pasek->Pasek2Pozycja(done);
    if (PostepTransmisji)
        PostepTransmisji->przeslano
                = static_cast<std::int32_t>(std::clamp<qint64>(done, 0, INT32_MAX));
    // data moved: the stall counter starts again, unless the watchdog has already dropped it
    int v = LicznikCzasu.load();
    while (v > 0 && !LicznikCzasu.compare_exchange_weak(v, 0)) {
    }
}

void TOXMLDataRAW::koniecPostepu()
{
    if (Pasek)
        Pasek->Pasek2Ukryj();
    if (PostepTransmisji)
        PostepTransmisji->przeslano = -1;
}

QList<QByteArray> TOXMLDataRAW::PodzielNaGrupy(QByteArrayView lista, int rozmiar)
{
    QList<QByteArray> groups;
    qsizetype pos = 0;
    bool more = !lista.isEmpty();
    while (more) {
        QByteArray group;
        for (int i = 0; i < rozmiar && more; ++i) {
            const qsizetype comma = lista.indexOf(',', pos);
            const QByteArrayView item
                    = comma < 0 ? lista.sliced(pos) : lista.sliced(pos, comma - pos);
            if (comma < 0)
                more = false;
            else
                pos = comma + 1;
            if (item.isEmpty())
                continue;
            if (!group.isEmpty())
                group.append(',');
            group.append(item);
        }
        // a run of empty items must not hide the vehicles after it
        if (!group.isEmpty())
            groups.append(group);
    }
    return groups;
}

bool TOXMLDataRAW::CzytajRekordy(QByteArrayView dane, std::vector<TRekZdarzenie> &rekordy,
                                 std::size_t limit)
{
    RecordReader reader(rekordy, limit);
    reader.feed(reinterpret_cast<const std::uint8_t *>(dane.data()),
                static_cast<std::size_t>(dane.size()));
    return reader.finish();
}

TOXMLDataRAW::Dekodowanie TOXMLDataRAW::DekodujStrumien(QByteArrayView skompresowane,
                                                        std::vector<TRekZdarzenie> &rekordy,
                                                        qint64 *rozmiar, std::size_t limit)
{
    if (rozmiar)
        *rozmiar = 0;
    if (skompresowane.isEmpty())
        return Dekodowanie::OK; // an empty answer holds no records
    const std::size_t before = rekordy.size();
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return Dekodowanie::BladZlib;
    RecordReader reader(rekordy, limit);
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[kChunk]);
    qsizetype inPos = 0;
    qint64 total = 0;
    int ret = Z_OK;
    for (;;) {
        if (z.avail_in == 0 && inPos < skompresowane.size()) {
            const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(kChunk),
                                                    skompresowane.size() - inPos);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(skompresowane.data() + inPos));
            z.avail_in = static_cast<uInt>(n);
            inPos += n;
        }
        z.next_out = out.get();
        z.avail_out = static_cast<uInt>(kChunk);
        ret = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = kChunk - z.avail_out;
        total += static_cast<qint64>(produced);
        reader.feed(out.get(), produced);
        if (ret == Z_STREAM_END)
            break;
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            break;
        // no input left and nothing more came out: the stream was cut before its end
        if (z.avail_in == 0 && inPos >= skompresowane.size() && produced == 0)
            break;
    }
    inflateEnd(&z);
    if (rozmiar)
        *rozmiar = total;
    if (ret != Z_STREAM_END) {
        reader.finish();
        // a damaged stream adds nothing: the list stays as it was before this answer
        rekordy.resize(before);
        return Dekodowanie::BladZlib;
    }
    return reader.finish() ? Dekodowanie::OK : Dekodowanie::BladOdczytu;
}

int TOXMLDataRAW::PobierzEventyGrupami(const QByteArray &pojazdy, std::uint8_t tryb,
                                       TDateTime okresOd, TDateTime okresDo, TDateTime instrg1,
                                       TDateTime instrg2,
                                       const std::array<std::int32_t, 5> &wartosci,
                                       std::vector<TRekZdarzenie> &rekordy, TPasekTransmisji *pasek,
                                       TPostepTransmisji *postepPara)
{
    // the progress window handles window messages on every step: the GUI thread's only
    const bool guiThread = QCoreApplication::instance()
                           && QThread::currentThread() == QCoreApplication::instance()->thread();
    Pasek = guiThread ? pasek : nullptr;
    PostepTransmisji = postepPara;
    PrzerwijGrupy = false;
    rekordy.clear();
    const QList<QByteArray> groups = PodzielNaGrupy(pojazdy);
    TraceDbgTransEV(QStringLiteral("PrzeslijEventy2 Start   Grupy:") + number(groups.size()));
    int result = WynikRAW::OK;
    for (const QByteArray &group : groups) {
        result = wymienGrupe(group, tryb, okresOd, okresDo, instrg1, instrg2, wartosci, rekordy);
        if (result != WynikRAW::OK || PrzerwijGrupy)
            break;
    }
    TraceDbgTransEV(QStringLiteral("PrzeslijEventy2 Stop"));
    return result;
}

int TOXMLDataRAW::wymienGrupe(const QByteArray &grupa, std::uint8_t tryb, TDateTime okresOd,
                              TDateTime okresDo, TDateTime instrg1, TDateTime instrg2,
                              const std::array<std::int32_t, 5> &wartosci,
                              std::vector<TRekZdarzenie> &rekordy)
{
    TraceDbgTransEV(QStringLiteral("   Grupa: ") + QString::fromLatin1(grupa));
    LicznikCzasu = 0;
    velmo::HttpResult r;
    auto build = [&]() {
        TRozkazXML q("PrzeslijEventy2", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
        q.dodaj("SNPOJAZD", QByteArrayView(grupa))
                .dodaj("TRYB", int(tryb))
                .dodajDate("OKRESOD", okresOd)
                .dodajDate("OKRESDO", okresDo)
                .dodajDate("INSTRG1", instrg1)
                .dodajDate("INSTRG2", instrg2);
        for (int i = 0; i < 5; ++i)
            q.dodaj(QByteArray("WARTRG" + QByteArray::number(i + 1)),
                    wartosci[static_cast<std::size_t>(i)]);
        return q;
    };
    auto send = [&]() -> bool {
        const TRozkazXML q = build();
        const QByteArray text = q.tekst();
        if (text.isEmpty()) {
            TraceDbgTransEV(QStringLiteral("    Except: ") + q.blad());
            return false;
        }
        TraceDbgTransEV(QStringLiteral("    Req..."));
        r = m_http->post(ODostepXML->AdresXML(), text);
        if (m_kierunek) {
            koniecPostepu();
            m_kierunek.reset();
        }
        return true;
    };
    if (!ODostepXML) {
        TraceDbgTransEV(QStringLiteral("    Except: brak modułu dostępu do serwera"));
        return WynikRAW::Wyjatek;
    }
    if (!send())
        return WynikRAW::Wyjatek;
    if (r.sent && r.status == 201) {
        TraceDbgTransEV(QStringLiteral("    Res:201"));
        ODostepXML->ZalogujPonownie();
        if (!send())
            return WynikRAW::Wyjatek;
    }
    if (r.sent)
        TraceDbgTransEV(QStringLiteral("    Res:") + number(r.status));
    if (LicznikCzasu.load() == -1) {
        TraceDbgTransEV(QStringLiteral("    TimeOut"));
        return WynikRAW::Przerwane;
    }
    if (!r.sent) {
        // what the HTTP client raises: no connection, an HTTP error status, the read time-out
        TraceDbgTransEV(QStringLiteral("    Except: ") + r.error);
        return WynikRAW::Wyjatek;
    }
    if (r.status != 200)
        return WynikRAW::Status;
    try {
        TraceDbgTransEV(QStringLiteral("    Dekompress... size:") + number(r.body.size()));
        qint64 inflated = 0;
        const Dekodowanie d = DekodujStrumien(r.body, rekordy, &inflated);
        if (d == Dekodowanie::BladZlib) {
            TraceDbgTransEV(QStringLiteral("    Error dekompress"));
            return WynikRAW::BladZlib;
        }
        TraceDbgTransEV(QStringLiteral("    Odczyt....... size:") + number(inflated));
        if (d == Dekodowanie::BladOdczytu) {
            TraceDbgTransEV(QStringLiteral("    Error Odczyt"));
            return WynikRAW::BladOdczytu;
        }
        TraceDbgTransEV(QStringLiteral("    Odczytano.  L:")
                        + number(static_cast<qint64>(rekordy.size())));
        return WynikRAW::OK;
    } catch (const std::exception &e) {
        TraceDbgTransEV(QStringLiteral("    Except: ") + QString::fromLocal8Bit(e.what()));
        return WynikRAW::WyjatekOdczytu;
    }
}
