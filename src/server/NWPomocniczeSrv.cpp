#include "server/NWPomocniczeSrv.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeKompresja.h"
#include "core/TextLines.h"
#include "platform/HttpConnection.h"
#include "server/CzytnikRekordow.h"
#include "server/AdresySesji.h"
#include "server/DostepXML.h"
#include "server/KlepsydraGUI.h"
#include "server/RozkazXML.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr int kWyjatekAdresu = 255;
constexpr int kBrakZnacznika = 205;
constexpr int kWyjatekParametru = 207;
constexpr int kBrakHEX = 220;

using velmo::sesja::adresSerwera;
using velmo::sesja::adresXML;
QByteArray sesja()
{
    return velmo::sesja::idSesji();
}

// One post on a client of the call's own.
velmo::HttpResult post(const QString &url, const QByteArray &text)
{
    velmo::HttpConnection connection;
    return connection.post(url, text);
}

// True when an answer came back (any status); false on an exception or a transport error, which
// count as an exception of sending.
bool odpowiedzial(const QString &url, const QByteArray &text, velmo::HttpResult &r)
{
    try {
        r = post(url, text);
    } catch (...) {
        return false;
    }
    return r.status != 0;
}

// The status family: the answer's status, or the exception number when no answer came (a
// transport error counts as an exception of sending).
int statusOf(const velmo::HttpResult &r, int exception)
{
    return r.status != 0 ? r.status : exception;
}

// A request with the session line (the commands without one in the protocol carry it too: the
// server must know whom it answers), or a refused value's empty text.
QByteArray zSesja(QByteArrayView command, const std::function<void(TRozkazXML &)> &params)
{
    TRozkazXML r(command, sesja());
    params(r);
    return r.tekst();
}

QByteArray liniePoSesji(const QList<QByteArray> &lines)
{
    QByteArray text;
    ObslXML::DodajLinie(text, QByteArray("<IDSESJI>" + sesja() + "</IDSESJI>"));
    for (const QByteArray &l : lines)
        ObslXML::DodajLinie(text, l);
    return text;
}

// Collects an inflated answer up to a limit.
struct Zbieracz
{
    QByteArray &out;
    qsizetype limit;
    bool przepelnienie = false;
    void feed(const std::uint8_t *p, std::size_t n)
    {
        if (przepelnienie || out.size() + qsizetype(n) > limit) {
            przepelnienie = true;
            return;
        }
        out.append(reinterpret_cast<const char *>(p), qsizetype(n));
    }
};

// Posts, inflates and reads a packed record stream: the transfer family.
int pobierzRekordy(const QByteArray &text, const std::function<void(const QByteArray &)> &read,
                   bool klepsydra)
{
    if (text.isEmpty())
        return WynikPomocniczy::WyjatekWyslania;
    velmo::HttpResult r;
    if (!odpowiedzial(adresXML(), text, r))
        return WynikPomocniczy::WyjatekWyslania;
    if (r.status != 200)
        return WynikPomocniczy::Status;
    try {
        std::optional<velmo::KlepsydraGUI> cursor;
        if (klepsydra)
            cursor.emplace();
        QByteArray data;
        if (!NWPomocniczeSrv::Rozpakuj(r.body, data))
            return WynikPomocniczy::BladZlib;
        read(data);
        return WynikPomocniczy::OK;
    } catch (...) {
        return WynikPomocniczy::WyjatekOdczytu;
    }
}

const std::uint8_t *bytesOf(QByteArrayView v)
{
    return reinterpret_cast<const std::uint8_t *>(v.data());
}

} // namespace

namespace NWPomocniczeSrv {

bool Rozpakuj(QByteArrayView in, QByteArray &out, qsizetype limit)
{
    out.clear();
    Zbieracz z{out, limit};
    const bool ok = velmo::rekordy::inflateInto(in, z) && !z.przepelnienie;
    if (!ok)
        out.clear();
    return ok;
}

int WyslijNaAdres(const QString &url, const QList<QByteArray> &lines, QList<QByteArray> &answer)
{
    try {
        QByteArray text;
        for (const QByteArray &l : lines)
            ObslXML::DodajLinie(text, l);
        const velmo::HttpResult r = post(url, text);
        if (r.status == 200)
            answer = velmo::splitLines(r.body);
        return statusOf(r, kWyjatekAdresu);
    } catch (...) {
        return kWyjatekAdresu;
    }
}

namespace {

int wyslijPolecenie(QByteArrayView command, const std::function<void(TRozkazXML &)> &params,
                    QList<QByteArray> &answer)
{
    TRozkazXML r(command, sesja());
    params(r);
    const QByteArray text = r.tekst();
    if (text.isEmpty())
        return kWyjatekAdresu;
    // the request is complete: WyslijNaAdres joins its lines as they are
    QList<QByteArray> lines = velmo::splitLines(text);
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return WyslijNaAdres(adresXML(), lines, answer);
}

} // namespace

int NaczepaWlaczObsluge(std::int32_t sn, bool wlacz)
{
    const QList<QByteArray> lines{"<IDSESJI>" + sesja() + "</IDSESJI>",
                                  QByteArrayLiteral("<ROZKAZ>NaczepaWlaczObsluge</ROZKAZ>"),
                                  "<SN>" + QByteArray::number(sn) + "</SN>",
                                  wlacz ? QByteArrayLiteral("<ON>1</ON>") : QByteArrayLiteral("<ON>0</ON>")};
    QList<QByteArray> answer;
    return WyslijNaAdres(adresXML(), lines, answer);
}

std::int32_t RodzajNawigacji(std::int32_t idPojazdu)
{
    QList<QByteArray> answer;
    const int status = WyslijRozkaz({QByteArrayLiteral("<ROZKAZ>KomunikatorParametry</ROZKAZ>"),
                                     "<IDPOJ>" + QByteArray::number(idPojazdu) + "</IDPOJ>"},
                                    answer);
    if (status != 0) {
        TraceBledySledzenia(QStringLiteral("a76: KomunikatorParametry ") + QString::number(status));
        return -2;
    }
    for (const QByteArray &l : answer) {
        const qsizetype a = l.indexOf("<MAPA>"), b = l.indexOf("</MAPA>");
        if (a < 0 || b < a)
            continue;
        bool ok = false;
        const int v = l.mid(a + 6, b - a - 6).trimmed().toInt(&ok);
        return ok ? v : -2;
    }
    return -2;
}

int ZapiszLoginKierowcy(std::int32_t id, std::int32_t xid, const QString &login,
                        const QString &haslo, const QString &imie, const QString &nazwisko)
{
    QList<QByteArray> answer;
    return wyslijPolecenie("ZapiszLoginKierowcy", [&](TRozkazXML &r) {
        r.dodaj("LOGIN", login).dodaj("HASLO", haslo).dodaj("ID", id).dodaj("XID", xid);
        r.dodaj("IMIE", imie).dodaj("NAZWISKO", nazwisko);
    }, answer);
}

int UsunLoginKierowcy(std::int32_t xid)
{
    QList<QByteArray> answer;
    return wyslijPolecenie("UsunLoginKierowcy", [&](TRozkazXML &r) { r.dodaj("XID", xid); },
                           answer);
}

int UsunKierowceZKierTacho(std::int32_t id)
{
    QList<QByteArray> answer;
    return wyslijPolecenie("UsunKierowceZKierTacho", [&](TRozkazXML &r) { r.dodaj("ID", id); },
                           answer);
}

int OdczytajLoginKierowcy(std::int32_t xid, std::int32_t &id, QString &login, QString &imie,
                          QString &nazwisko, QString &haslo)
{
    QList<QByteArray> answer;
    const int s = wyslijPolecenie("OdczytajLoginKierowcy",
                                  [&](TRozkazXML &r) { r.dodaj("XID", xid); }, answer);
    if (s != 200)
        return s;
    QByteArray v;
    ObslXML::WartoscZListy(answer, "ID", v);
    id = velmo::strToIntDef(v, 0);
    ObslXML::WartoscZListy(answer, "LOGIN", v);
    login = velmo::fromCp1250(v);
    ObslXML::WartoscZListy(answer, "IMIE", v);
    imie = velmo::fromCp1250(v);
    ObslXML::WartoscZListy(answer, "NAZWISKO", v);
    nazwisko = velmo::fromCp1250(v);
    ObslXML::WartoscZListy(answer, "HASLO", v);
    haslo = velmo::fromCp1250(v);
    return s;
}

int NazwyTermometrow(std::int32_t sn, QStringList &nazwy)
{
    nazwy.clear();
    QList<QByteArray> answer;
    const int s = wyslijPolecenie("TermometryPojazdu",
                                  [&](TRozkazXML &r) { r.dodaj("SN", sn); }, answer);
    for (int n = 1; n <= 6; ++n) {
        QByteArray v;
        if (s == 200)
            ObslXML::WartoscZListy(answer, QByteArray("T" + QByteArray::number(n)), v);
        nazwy.push_back(velmo::fromCp1250(v));
    }
    return s;
}

int ZakresyTermometrow(std::int32_t sn, std::array<std::int32_t, 12> &zakresy)
{
    zakresy.fill(0);
    QList<QByteArray> answer;
    const int s = wyslijPolecenie("ZakresyTermometrowPojazdu",
                                  [&](TRozkazXML &r) { r.dodaj("SN", sn); }, answer);
    if (s != 200)
        return s;
    for (int n = 1; n <= 6; ++n)
        for (int k = 0; k < 2; ++k) {
            const QByteArray tag = "T" + QByteArray::number(n) + (k ? "MAX" : "MIN");
            QByteArray v;
            ObslXML::WartoscZListy(answer, tag, v);
            bool ok = false;
            const int x = v.trimmed().toInt(&ok);
            zakresy[std::size_t((n - 1) * 2 + k)] = ok ? x : 0;
        }
    return s;
}

int ZapiszZakresyTermometrow(const QList<QByteArray> &lines)
{
    QList<QByteArray> all{"<IDSESJI>" + sesja() + "</IDSESJI>"};
    all.append(lines);
    QList<QByteArray> answer;
    return WyslijNaAdres(adresXML(), all, answer);
}

namespace {

QByteArray rozkazPobrania(const TParametryPobrania &p, bool packed)
{
    TRozkazXML r("PobierzZSerwera", sesja());
    r.dodaj("TYP", p.typ);
    if (packed)
        r.dodaj("FPACK", 1);
    r.dodaj("SZCZEG", p.szczeg);
    r.dodajJesli("SN", p.sn);
    r.dodajJesli("XID", p.xid);
    if (p.dod > 0)
        r.dodajDate("DOD", p.dod);
    if (p.ddo > 0)
        r.dodajDate("DDO", p.ddo);
    if (p.xdod > 0)
        r.dodajDate("XDOD", p.xdod);
    return r.tekst();
}

} // namespace

int PobierzZSerwera(const TParametryPobrania &p, QByteArray &answer)
{
    try {
        const QByteArray text = rozkazPobrania(p, false);
        if (text.isEmpty())
            return StatusXML::Wyjatek;
        const velmo::HttpResult r = post(adresSerwera(), text);
        if (r.status == 200)
            answer = r.body;
        return statusOf(r, StatusXML::Wyjatek);
    } catch (...) {
        return StatusXML::Wyjatek;
    }
}

int PobierzZSerweraSpakowane(const TParametryPobrania &p, QByteArray &answer)
{
    try {
        const QByteArray text = rozkazPobrania(p, true);
        if (text.isEmpty())
            return StatusXML::Wyjatek;
        const int w = WyslijSpakowane(adresSerwera(), text, answer);
        return w == 0 ? 200 : w;
    } catch (...) {
        return StatusXML::Wyjatek;
    }
}

int WyslijSpakowane(const QString &url, const QByteArray &request, QByteArray &answer)
{
    velmo::HttpResult r;
    if (!odpowiedzial(url, request, r))
        return 255;
    if (r.status != 200)
        return 2;
    try {
        QByteArray inflated;
        if (!Rozpakuj(r.body, inflated))
            return 1;
        answer = std::move(inflated);
        return 0;
    } catch (...) {
        return 253;
    }
}

void CzytajSumyDzienne3(QByteArrayView data, std::vector<TRekSumaDzienna3> &lista)
{
    constexpr std::size_t kPelny = TRekSumaDzienna3::kRozmiar;
    const std::uint8_t *p = bytesOf(data);
    std::size_t left = std::size_t(data.size());
    while (left >= 4) {
        const std::int32_t len = velmo::rekordy::le32(p);
        p += 4;
        left -= 4;
        if (len < std::int32_t(TRekSumaDzienna3::kNajkrotszy))
            return;
        const std::size_t body = std::size_t(len);
        if (left < body)
            return; // the stream ends inside the record
        TRekSumaDzienna3 &rec = lista.emplace_back();
        std::memcpy(rec.bajty.data(), p, std::min(body, kPelny));
        p += body;
        left -= body;
    }
}

void CzytajEcoStat(QByteArrayView data, std::vector<TRekEcoStat> &lista1,
                   std::vector<TRekEcoStatKrotki> &lista2)
{
    const std::uint8_t *p = bytesOf(data);
    std::size_t left = std::size_t(data.size());
    // the records take the budget of the other record readers: a stream of empty records cannot
    // make the lists outgrow it
    std::size_t bytes = 0;
    while (left >= 4) {
        const auto head = static_cast<std::uint32_t>(velmo::rekordy::le32(p));
        p += 4;
        left -= 4;
        const std::size_t len = head & 0xFFFFFFu;
        const std::uint32_t kind = head >> 24;
        if (left < len)
            return;
        bytes += kind != 0 ? TRekEcoStat::kRozmiar : TRekEcoStatKrotki::kRozmiar;
        if (bytes > (std::size_t(1) << 31))
            return;
        if (kind != 0)
            std::memcpy(lista1.emplace_back().bajty.data(), p, std::min(len, TRekEcoStat::kRozmiar));
        else
            std::memcpy(lista2.emplace_back().bajty.data(), p,
                        std::min(len, TRekEcoStatKrotki::kRozmiar));
        p += len;
        left -= len;
    }
}

int EcoDrivGetStat(const QByteArray &pojazdy, bool trybK, bool ostatniOkres,
                   std::vector<TRekEcoStat> &lista1, std::vector<TRekEcoStatKrotki> &lista2,
                   TDateTime od, TDateTime do_, std::int32_t pelne)
{
    const QByteArray text = zSesja("EcoDriv_GetStat", [&](TRozkazXML &r) {
        r.dodajLinie(trybK ? "<TRYB>K</TRYB>" : "<TRYB>P</TRYB>");
        r.dodaj("SNSTAT", QByteArrayView(pojazdy));
        if (pelne != 0)
            r.dodaj("FULL", pelne);
        if (ostatniOkres)
            r.dodajLinie("<OKRESOD>OSTATJ</OKRESOD>");
        else
            r.dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    });
    return pobierzRekordy(text, [&](const QByteArray &d) { CzytajEcoStat(d, lista1, lista2); },
                          true);
}

int PobierzZdarzeniaBin7(std::int32_t id, TDateTime od, TDateTime do_,
                         std::vector<TRekPozycjiRAW> &lista)
{
    const QByteArray text = zSesja("GetZdarzeniaBin7", [&](TRozkazXML &r) {
        r.dodaj("ID", id).dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    });
    int w = WynikPomocniczy::OK;
    const int t = pobierzRekordy(text, [&](const QByteArray &d) {
        // read straight into the records: a week of positions is not copied a second time
        std::vector<TRekPozycjiRAW> raw;
        velmo::rekordy::CzytnikLP<TRekPozycjiRAW> reader(raw);
        reader.feed(bytesOf(d), std::size_t(d.size()));
        if (!reader.finish())
            w = WynikPomocniczy::BladOdczytu;
        if (lista.empty())
            lista = std::move(raw);
        else
            lista.insert(lista.end(), raw.begin(), raw.end());
    }, false);
    return t != WynikPomocniczy::OK ? t : w;
}

int PobierzSumyDzienne3(const QByteArray &sn, std::vector<TRekSumaDzienna3> &lista,
                        bool sumyDzienne, bool statK, bool stat, TDateTime od, TDateTime do_)
{
    lista.clear();
    const QByteArray text = zSesja("GetEVSumyDzienne3", [&](TRozkazXML &r) {
        r.dodaj("SN", QByteArrayView(sn)).dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
        if (sumyDzienne)
            r.dodajLinie("<SUMYD>1</SUMYD>");
        else if (statK)
            r.dodajDate("STATK", do_);
        else if (stat)
            r.dodajDate("STAT", do_);
    });
    return pobierzRekordy(text, [&](const QByteArray &d) { CzytajSumyDzienne3(d, lista); }, true);
}

int WyslijRozkazSpakowany(const QList<QByteArray> &lines, QList<QByteArray> &answer)
{
    return pobierzRekordy(liniePoSesji(lines), [&](const QByteArray &d) {
        if (glowny::Test1)
            answer = {QByteArray::number(d.size())};
        else
            answer = velmo::splitLines(d);
    }, false);
}

int WyslijRozkazDoStrumienia(const QList<QByteArray> &lines, QIODevice &answer, bool inflate)
{
    velmo::HttpResult r;
    if (!odpowiedzial(adresXML(), liniePoSesji(lines), r))
        return 1;
    if (!inflate) {
        if (answer.write(r.body) != r.body.size())
            return 1; // the caller's stream refused the answer: not done
        return r.status;
    }
    if (r.status != 200)
        return r.status;
    try {
        QByteArray inflated;
        if (!Rozpakuj(r.body, inflated))
            return 6;
        if (answer.write(inflated) != inflated.size())
            return 5;
        return 200;
    } catch (...) {
        return 5;
    }
}

int WyslijRozkaz(const QList<QByteArray> &lines, QList<QByteArray> &answer)
{
    velmo::HttpResult r;
    if (!odpowiedzial(adresXML(), liniePoSesji(lines), r))
        return 1;
    if (r.status != 200)
        return 3;
    try {
        answer = velmo::splitLines(r.body);
        return 0;
    } catch (...) {
        return 5;
    }
}

namespace {

// A command of the vehicle editor whose answer is one tag: 200 with its value, 205 (or
// `missing`) without it, the status as it came, 207 on an exception.
int zapytajOZnacznik(QByteArrayView command, const std::function<void(TRozkazXML &)> &params,
                     QByteArrayView tag, QByteArray &value, int missing = kBrakZnacznika)
{
    try {
        const QByteArray text = zSesja(command, params);
        if (text.isEmpty())
            return kWyjatekParametru;
        const velmo::HttpResult r = post(adresXML(), text);
        if (r.status != 200)
            return statusOf(r, kWyjatekParametru);
        return ObslXML::WartoscZnacznika(r.body, tag, value) ? 200 : missing;
    } catch (...) {
        return kWyjatekParametru;
    }
}

} // namespace

int CzytajZapiszConfSys(QByteArrayView sn, char tryb, std::int32_t parametr,
                        std::int32_t &wartosc)
{
    QByteArray v;
    const int s = zapytajOZnacznik("ReadWriteConfSys", [&](TRozkazXML &r) {
        r.dodaj("SN", sn).dodaj("TRYB", QByteArrayView(&tryb, 1));
        r.dodaj("KSY", parametr).dodaj("WAR", wartosc);
    }, "WAR", v);
    if (s == 200)
        wartosc = velmo::strToIntDef(v, 0);
    return s;
}

int WyslijRozkazPLK(std::int32_t sn, QByteArrayView bajty, std::uint16_t &idRozkazu)
{
    QByteArray v;
    const int s = zapytajOZnacznik("RozkazPLK", [&](TRozkazXML &r) {
        r.dodaj("SN", sn).dodaj("HEX", QByteArrayView(Robocze::BuforNaHex(bajty)));
    }, "IDUNIK", v);
    if (s == 200)
        idRozkazu = static_cast<std::uint16_t>(velmo::strToIntDef(v, 0));
    return s;
}

int SprawdzPLK(std::int32_t sn, std::uint16_t idRozkazu, QByteArray &hex)
{
    return zapytajOZnacznik("CheckPLK", [&](TRozkazXML &r) {
        r.dodaj("SN", sn).dodaj("IDUNIK", qint64(idRozkazu));
    }, "HEX", hex, kBrakHEX);
}

} // namespace NWPomocniczeSrv
