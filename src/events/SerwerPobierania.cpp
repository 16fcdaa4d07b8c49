#include "events/SerwerPobierania.h"

#include "core/ObslXML.h"
#include "core/RoboczeKompresja.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"
#include "server/XMLDataRAW.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace velmo {

CzytnikRekordow::CzytnikRekordow(std::size_t size, Odbior sink)
    : m_size(size)
    , m_sink(std::move(sink))
{
    m_rekord.resize(qsizetype(size));
}

bool CzytnikRekordow::dodaj(const std::uint8_t *p, std::size_t n)
{
    while (n > 0 && !m_koniec) {
        if (!m_wRekordzie) {
            const std::size_t take = std::min<std::size_t>(4 - m_maDlugosci, n);
            std::memcpy(m_dlugosc + m_maDlugosci, p, take);
            m_maDlugosci += take;
            p += take;
            n -= take;
            if (m_maDlugosci < 4)
                break;
            m_maDlugosci = 0;
            const std::int32_t len = static_cast<std::int32_t>(
                    std::uint32_t(m_dlugosc[0]) | std::uint32_t(m_dlugosc[1]) << 8
                    | std::uint32_t(m_dlugosc[2]) << 16 | std::uint32_t(m_dlugosc[3]) << 24);
            if (len < 0) {
                m_koniec = true;
                break;
            }
            m_rekord.fill(0);
            m_trzeba = std::min<std::size_t>(std::size_t(len), m_size);
            m_pomin = std::uint64_t(len) - m_trzeba;
            m_ma = 0;
            m_wRekordzie = true;
        }
        if (m_ma < m_trzeba) {
            const std::size_t take = std::min(m_trzeba - m_ma, n);
            std::memcpy(m_rekord.data() + m_ma, p, take);
            m_ma += take;
            p += take;
            n -= take;
        }
        if (m_ma == m_trzeba && m_pomin > 0 && n > 0) {
            const std::size_t take = std::size_t(std::min<std::uint64_t>(m_pomin, n));
            m_pomin -= take;
            p += take;
            n -= take;
        }
        if (m_ma == m_trzeba && m_pomin == 0) {
            m_wRekordzie = false;
            if (!m_sink(reinterpret_cast<const std::uint8_t *>(m_rekord.constData()))) {
                m_odrzucony = true;
                m_koniec = true;
            }
        }
    }
    return !m_odrzucony;
}

namespace {

// The inflater's target: every piece goes straight into the record reader.
class UrzadzenieCzytnika : public QIODevice
{
public:
    explicit UrzadzenieCzytnika(CzytnikRekordow &reader)
        : m_reader(reader)
    {}
    qint64 rozmiar = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        rozmiar += len;
        if (!m_reader.dodaj(reinterpret_cast<const std::uint8_t *>(data), std::size_t(len)))
            return -1;
        return len;
    }

private:
    CzytnikRekordow &m_reader;
};

} // namespace

bool RozpakujDoCzytnika(const QByteArray &compressed, CzytnikRekordow &reader, qint64 *inflated)
{
    if (inflated)
        *inflated = 0;
    if (compressed.isEmpty())
        return true; // an empty answer holds no records
    QBuffer source;
    source.setData(compressed);
    UrzadzenieCzytnika target(reader);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    const bool ok = Robocze::DekompresujStrumien(source, target);
    if (inflated)
        *inflated = target.rozmiar;
    return ok;
}

} // namespace velmo

namespace {

// A tag's value in an answer text ("<TAG>value</TAG>", the closing tag behind the opening one),
// without surrounding blanks; empty when missing.
QByteArray wartoscTagu(const QByteArray &answer, QByteArrayView tag)
{
    QByteArray value;
    ObslXML::WartoscZnacznikaAtr(answer, tag, value);
    return value.trimmed();
}

class SerwerHttp : public TSerwerPobierania
{
public:
    SerwerHttp() { m_http.setTransferTimeout(TOXMLDataRAW::kLimitOdczytuMs); }

    int PobierzEventy(const QByteArray &sns, std::uint8_t mode, std::int64_t firstDay,
                      std::int64_t lastDay, TDateTime exactFrom, TDateTime exactTo,
                      TPostepTransmisji *postep, const OdbiorZdarzen &sink) override
    {
        if (postep) {
            m_http.setProgressCallback([postep](qint64 done, qint64 total, bool upload) {
                if (upload)
                    return;
                postep->rozmiar = std::int32_t(std::clamp<qint64>(total, 0, INT32_MAX));
                postep->przeslano = std::int32_t(std::clamp<qint64>(done, 0, INT32_MAX));
            });
        }
        int result = WynikRAW::OK;
        for (const QByteArray &group : TOXMLDataRAW::PodzielNaGrupy(sns)) {
            result = grupaZdarzen(group, mode, firstDay, lastDay, exactFrom, exactTo, sink);
            if (result != WynikRAW::OK)
                break;
        }
        m_http.setProgressCallback({});
        if (postep)
            postep->przeslano = -1;
        return result;
    }

    int PobierzSumy(const QByteArray &sns, bool dailyOnly, std::int64_t firstDay,
                    std::int64_t lastDay, const OdbiorSum &sink) override
    {
        // the session line travels too: the server ignores it, the emulator serves a session
        TRozkazXML q = sesja("GetEVSumyDzienne3");
        q.dodaj("SN", QByteArrayView(sns))
                .dodajDate("OKRESOD", TDateTime(firstDay))
                .dodajDate("OKRESDO", TDateTime(lastDay));
        if (dailyOnly)
            q.dodaj("SUMYD", 1);
        velmo::HttpResult r;
        if (!wyslij(q, true, r))
            return 1;
        if (r.status != 200)
            return 3;
        // [40-byte head][summary bytes 0..1143][summary bytes 6920..7255]
        constexpr std::size_t kNaglowek = TRekSumaDzienna2::kRozmiarNaglowka, kPoczatek = 1144,
                              kKoniec = TRekEV_PodsumowanieOgolne::kRozmiar - 6920;
        QByteArray image(qsizetype(TRekSumaDzienna2::kRozmiar), '\0');
        TRekSumaDzienna2 sum;
        velmo::CzytnikRekordow reader(kNaglowek + kPoczatek + kKoniec, [&](const std::uint8_t *p) {
            image.fill('\0');
            std::memcpy(image.data(), p, kNaglowek);
            std::memset(image.data() + 12, 0, 4);
            std::memcpy(image.data() + kNaglowek, p + kNaglowek, kPoczatek);
            std::memcpy(image.data() + kNaglowek + 6920, p + kNaglowek + kPoczatek, kKoniec);
            sum.ustawBajty(image);
            return sink(sum);
        });
        if (!velmo::RozpakujDoCzytnika(r.body, reader))
            return 8;
        return reader.odrzucony() ? 6 : 0;
    }

    QByteArray ZlecWyznaczenieEventow(const QByteArray &sns, std::int64_t firstDay,
                                      std::int64_t lastDay, TDateTime trga, TDateTime trgb) override
    {
        TRozkazXML q = sesja("WyznaczEventyDlaWieluPojazdow");
        q.dodaj("SN", QByteArrayView(sns))
                .dodajDate("OKRESOD", TDateTime(firstDay))
                .dodajDate("OKRESDO", TDateTime(lastDay))
                .dodajDate("TRGA", trga)
                .dodajDate("TRGB", trgb);
        velmo::HttpResult r;
        if (!wyslij(q, true, r) || r.status != 200)
            return {};
        return wartoscTagu(r.body, "SUNIK");
    }

    int PostepWyznaczania(const QByteArray &job) override
    {
        TRozkazXML q = sesja("WEDWP_Progress");
        q.dodaj("SUNIK", QByteArrayView(job));
        velmo::HttpResult r;
        if (!wyslij(q, true, r) || r.status != 200)
            return 0;
        bool ok = false;
        const int v = wartoscTagu(r.body, "PRGS").toInt(&ok);
        return ok ? v : 0;
    }

private:
    static TRozkazXML sesja(QByteArrayView command)
    {
        return TRozkazXML(command, ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    }

    // Posts the request; with `relogin` a 201 logs in again once and the request is repeated with
    // the new session. False when nothing usable came back.
    bool wyslij(const TRozkazXML &q, bool relogin, velmo::HttpResult &r)
    {
        if (!ODostepXML)
            return false;
        QByteArray text = q.tekst();
        if (text.isEmpty())
            return false;
        r = m_http.post(ODostepXML->AdresXML(), text);
        if (relogin && r.sent && r.status == 201) {
            ODostepXML->ZalogujPonownie();
            ObslXML::PodmienIdSesji(text, ODostepXML->IdSesji());
            r = m_http.post(ODostepXML->AdresXML(), text);
        }
        return r.sent;
    }

    int grupaZdarzen(const QByteArray &group, std::uint8_t mode, std::int64_t firstDay,
                     std::int64_t lastDay, TDateTime exactFrom, TDateTime exactTo,
                     const OdbiorZdarzen &sink)
    {
        auto build = [&] {
            TRozkazXML q = sesja("PrzeslijEventy2");
            q.dodaj("SNPOJAZD", QByteArrayView(group))
                    .dodaj("TRYB", int(mode))
                    .dodajDate("OKRESOD", TDateTime(firstDay))
                    .dodajDate("OKRESDO", TDateTime(lastDay))
                    .dodajDate("INSTRG1", exactFrom)
                    .dodajDate("INSTRG2", exactTo);
            for (int i = 1; i <= 5; ++i)
                q.dodaj(QByteArray("WARTRG" + QByteArray::number(i)), 0);
            return q;
        };
        velmo::HttpResult r;
        if (!wyslij(build(), true, r))
            return WynikRAW::Wyjatek;
        if (r.status != 200)
            return WynikRAW::Status;
        TRekZdarzenie record;
        velmo::CzytnikRekordow reader(TRekZdarzenie::kRozmiar, [&](const std::uint8_t *p) {
            std::memcpy(record.bajty.data(), p, TRekZdarzenie::kRozmiar);
            return sink(record);
        });
        if (!velmo::RozpakujDoCzytnika(r.body, reader))
            return reader.odrzucony() ? WynikRAW::BladOdczytu : WynikRAW::BladZlib;
        return reader.odrzucony() ? WynikRAW::BladOdczytu : WynikRAW::OK;
    }

    velmo::HttpConnection m_http;
};

} // namespace

std::unique_ptr<TSerwerPobierania> NowySerwerPobierania()
{
    return std::make_unique<SerwerHttp>();
}
