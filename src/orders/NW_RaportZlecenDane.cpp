#include "orders/NW_RaportZlecenDane.h"

#include "core/Cp1250.h"
#include "core/IniScanner.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVDane.h"
#include "orders/OrderReportScanner.h"
#include "server/WarstwaBaz.h"
#include "server/XMLDataBin.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

using RzKlucz = velmo::OrderReportKey;

constexpr QByteArrayView kRzMain("MAIN");

// The characters of a status value are read either from its text or, when all its bytes are
// ASCII (and so their own characters), from the bytes themselves: the same reading for both.
inline char16_t rzZnak(QStringView v, qsizetype i)
{
    return v[i].unicode();
}
inline char16_t rzZnak(QByteArrayView v, qsizetype i)
{
    return std::uint8_t(v[i]);
}
inline qsizetype rzSzukaj(QStringView v, char c, qsizetype od)
{
    return v.indexOf(QChar(c), od);
}
inline qsizetype rzSzukaj(QByteArrayView v, char c, qsizetype od)
{
    // the fields are short: a plain loop, no call per field
    for (qsizetype i = od; i < v.size(); ++i)
        if (v[i] == c)
            return i;
    return -1;
}
inline QString rzTekstWidoku(QStringView v)
{
    return v.toString();
}
inline QString rzTekstWidoku(QByteArrayView v)
{
    return velmo::cp1250::toUnicode(v.data(), v.size());
}
// A whole number of a status value, read as QString reads it: a sign and up to nine digits (no
// overflow) at once, any other form through QString's reading.
template<class V>
bool rzCalkowitaKrotka(V v, int &out)
{
    if (v.isEmpty())
        return false;
    const qsizetype znak = rzZnak(v, 0) == u'-' || rzZnak(v, 0) == u'+' ? 1 : 0;
    if (v.size() <= znak || v.size() - znak > 9)
        return false;
    int n = 0;
    for (qsizetype i = znak; i < v.size(); ++i) {
        const char16_t c = rzZnak(v, i);
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + int(c - u'0');
    }
    out = rzZnak(v, 0) == u'-' ? -n : n;
    return true;
}
inline int rzCalkowita(QStringView v, bool &ok)
{
    int n = 0;
    if (rzCalkowitaKrotka(v, n)) {
        ok = true;
        return n;
    }
    return v.toInt(&ok);
}
inline int rzCalkowita(QByteArrayView v, bool &ok)
{
    int n = 0;
    if (rzCalkowitaKrotka(v, n)) {
        ok = true;
        return n;
    }
    velmo::Cp1250Buffer bufor;
    return velmo::toUtf16View(v, bufor).toInt(&ok);
}


// A time field of a status value: empty or all zeros is no time, else twelve digits of a
// possible moment.
template<class V>
bool rzCzytajCzasStatusu(V pole, TDateTime &out)
{
    if (pole.isEmpty()) {
        out = 0;
        return true;
    }
    if (pole.size() != 12)
        return false;
    char cyfry[12];
    bool zera = true;
    for (int i = 0; i < 12; ++i) {
        const char16_t c = rzZnak(pole, i);
        if (c < u'0' || c > u'9')
            return false;
        cyfry[i] = char(c);
        zera = zera && c == u'0';
    }
    // all zeros is how a device writes a time it does not have
    if (zera) {
        out = 0;
        return true;
    }
    const TDateTime t = Robocze::TekstXMLNaDataCzas(QByteArrayView(cyfry, 12));
    if (t <= 0)
        return false;
    out = t;
    return true;
}

// A plain decimal ("-"? digits, "." and digits after it maybe) of up to 15 digits, 22 of them
// after the point at most: its digits as a whole number and the power of ten are both exact
// doubles, so their quotient is the correctly rounded value from_chars gives too.
bool rzLiczbaProsta(const char *p, const char *koniec, double &out)
{
    const bool minus = p < koniec && *p == '-';
    if (minus)
        ++p;
    std::uint64_t m = 0;
    int cyfr = 0, poPrzecinku = -1;
    for (; p < koniec; ++p) {
        if (*p >= '0' && *p <= '9') {
            m = m * 10 + std::uint64_t(*p - '0');
            ++cyfr;
            if (poPrzecinku >= 0)
                ++poPrzecinku;
        } else if (*p == '.' && poPrzecinku < 0 && cyfr > 0) {
            poPrzecinku = 0;
        } else {
            return false;
        }
    }
    if (cyfr == 0 || cyfr > 15 || poPrzecinku == 0)
        return false;
    static constexpr double kPotegi[]
            = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int f = poPrzecinku < 0 ? 0 : poPrzecinku;
    if (f > 22)
        return false;
    const double v = double(m) / kPotegi[f];
    out = minus ? -v : v;
    return true;
}

// A number of a status value or of an ini: "," and "." both read as the decimal point. Read with
// from_chars over a small copy: the status values of a month of orders are many.
template<class V>
bool rzCzytajLiczbeRzeczywista(V pole, double &out)
{
    if (pole.isEmpty()) {
        out = 0;
        return true;
    }
    if (rzZnak(pole, 0) == u'+')
        pole = pole.sliced(1);
    char znaki[64];
    if (pole.isEmpty() || pole.size() > qsizetype(sizeof znaki))
        return false;
    for (qsizetype i = 0; i < pole.size(); ++i) {
        const char16_t c = rzZnak(pole, i);
        if (c > 127)
            return false;
        znaki[i] = c == u',' ? '.' : char(c);
    }
    double v = 0;
    const char *koniec = znaki + pole.size();
    if (rzLiczbaProsta(znaki, koniec, v)) {
        out = v;
        return true;
    }
    const auto [ptr, ec] = std::from_chars(znaki, koniec, v);
    if (ec != std::errc() || ptr != koniec || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// The file name part of a listing line (after its first ";").
QByteArrayView rzNazwaZLinii(QByteArrayView linia)
{
    return linia.sliced(linia.indexOf(';') + 1);
}

// The fields of a status value (see CzytajStatusData) into `d`, all but the block, which stays a
// view into the text: the reading checks several status values of every result file and keeps
// none of their blocks.
template<class V>
bool rzCzytajStatus(V tekst, TStatusData &d, V &blok, QString *blad)
{
    d = TStatusData{};
    blok = V();
    if (tekst.trimmed().isEmpty())
        return true;
    const auto zle = [&](const QString &powod) {
        if (blad)
            *blad = powod
                    + QStringLiteral(" (\"%1\")")
                              .arg(rzTekstWidoku(
                                      tekst.first(std::min<qsizetype>(tekst.size(), 80))));
        d = TStatusData{};
        return false;
    };
    std::array<V, 6> pola;
    qsizetype od = 0;
    int srednikow = 0;
    for (; srednikow < 5; ++srednikow) {
        const qsizetype i = rzSzukaj(tekst, ';', od);
        if (i < 0)
            break;
        pola[std::size_t(srednikow)] = tekst.sliced(od, i - od);
        od = i + 1;
    }
    if (srednikow < 5 || rzSzukaj(tekst, ';', od) >= 0)
        return zle(QStringLiteral("wartość statusu ma %1 pól zamiast 6").arg(tekst.count(';') + 1));
    pola[5] = tekst.sliced(od);
    TStatusData w;
    double v1 = 0, v2 = 0;
    // the two times are mostly one moment, read once then
    const V czas1 = pola[0].trimmed(), czas2 = pola[1].trimmed();
    if (!rzCzytajCzasStatusu(czas1, w.Time1))
        return zle(QStringLiteral("nieczytelny czas wartości statusu"));
    if (czas2 == czas1)
        w.Time2 = w.Time1;
    else if (!rzCzytajCzasStatusu(czas2, w.Time2))
        return zle(QStringLiteral("nieczytelny czas wartości statusu"));
    if (!rzCzytajLiczbeRzeczywista(pola[2].trimmed(), v1)
        || !rzCzytajLiczbeRzeczywista(pola[3].trimmed(), v2))
        return zle(QStringLiteral("nieczytelna liczba wartości statusu"));
    const V p5 = pola[4].trimmed();
    bool ok = true;
    const int i3 = p5.isEmpty() ? 0 : rzCalkowita(p5, ok);
    if (!ok)
        return zle(QStringLiteral("nieczytelna liczba całkowita wartości statusu"));
    w.Value1 = float(v1);
    w.Value2 = float(v2);
    w.Value3 = i3;
    d = w;
    blok = pola[5].trimmed();
    return true;
}

// The ini views the reading asks: IniScanner's, which reads any file, and the report's own
// scanner's (OrderReportScanner), with the same answers for the files it takes.
struct RzIniOgolne
{
    const velmo::IniScanner &ini;
    qsizetype sectionCount() const { return ini.sectionCount(); }
    QByteArrayView sectionName(qsizetype i) const { return ini.sectionName(i); }
    qsizetype findSection(QByteArrayView name) const { return ini.findSection(name); }
    bool value(qsizetype sekcja, RzKlucz klucz, QByteArrayView &out) const
    {
        return ini.value(sekcja, velmo::orderReportKeyName(klucz), out);
    }
};

// `czytaj` over the file's ini view: the report's own scanner for the files of plain form it
// takes (unless `ogolny`), IniScanner for the others.
template<class F>
bool rzCzytajIni(QByteArrayView dane, bool ogolny, F &&czytaj)
{
    if (!ogolny) {
        velmo::OrderReportScanner skaner;
        if (skaner.scan(dane))
            return czytaj(skaner);
    }
    const velmo::IniScanner ini(dane);
    return czytaj(RzIniOgolne{ini});
}

// A value as text, as IniScanner::text gives it (null when absent).
template<class Ini>
QString rzTekstIni(const Ini &ini, qsizetype sekcja, RzKlucz klucz)
{
    QByteArrayView v;
    return ini.value(sekcja, klucz, v) ? velmo::cp1250::toUnicode(v.data(), v.size()) : QString();
}

// A value as a whole number, as IniScanner::number reads it.
template<class Ini>
int rzCalkowitaIni(const Ini &ini, qsizetype sekcja, RzKlucz klucz, int domyslna)
{
    QByteArrayView v;
    if (!ini.value(sekcja, klucz, v))
        return domyslna;
    velmo::Cp1250Buffer bufor;
    int n = 0;
    return velmo::IniScanner::wholeNumber(velmo::toUtf16View(v, bufor), n) ? n : domyslna;
}

// The value of an ini key read as a general number; the default when absent or unreadable.
template<class Ini>
double rzLiczbaIni(const Ini &ini, qsizetype sekcja, RzKlucz klucz, double domyslna)
{
    QByteArrayView bajty;
    if (!ini.value(sekcja, klucz, bajty))
        return domyslna;
    double v = 0;
    if (velmo::cp1250::isAscii(bajty)) {
        // the ini's values come trimmed of every space of the code page
        if (bajty.isEmpty() || !rzCzytajLiczbeRzeczywista(bajty, v))
            return domyslna;
        return v;
    }
    velmo::Cp1250Buffer bufor;
    const QStringView t = velmo::toUtf16View(bajty, bufor).trimmed();
    if (t.isEmpty() || !rzCzytajLiczbeRzeczywista(t, v))
        return domyslna;
    return v;
}

// The stage's values of a section ("Start", "Arrival", "End", "ActArrival"); an absent section
// (-1) leaves them all empty. The bytes of Start and End are given back for the row's ends.
template<class Ini>
bool rzCzytajStanEtapu(const Ini &ini, qsizetype sekcja, QByteArrayView nazwa, TCommisonStageRec &e,
                       QString *blad, QByteArrayView *startBajty = nullptr,
                       QByteArrayView *endBajty = nullptr)
{
    QByteArrayView start, end;
    e.StartText = ini.value(sekcja, RzKlucz::Start, start) ? velmo::cp1250::toUnicode(start.data(), start.size()) : QString();
    e.ArrivalText = rzTekstIni(ini, sekcja, RzKlucz::Arrival);
    e.EndText = ini.value(sekcja, RzKlucz::End, end) ? velmo::cp1250::toUnicode(end.data(), end.size()) : QString();
    if (startBajty)
        *startBajty = start;
    if (endBajty)
        *endBajty = end;
    e.Status = NW_RaportZlecenDane::StatusEtapu(e.StartText, e.EndText);
    QByteArrayView akt;
    ini.value(sekcja, RzKlucz::ActArrival, akt);
    TStatusData d;
    QString powod;
    bool ok = false;
    if (velmo::cp1250::isAscii(akt)) {
        QByteArrayView blok;
        ok = rzCzytajStatus(akt, d, blok, &powod);
    } else {
        velmo::Cp1250Buffer bufor;
        QStringView blok;
        ok = rzCzytajStatus(velmo::toUtf16View(akt, bufor), d, blok, &powod);
    }
    if (!ok) {
        if (blad)
            *blad = velmo::fromCp1250(nazwa.toByteArray()) + QStringLiteral(".ActArrival: ")
                    + powod;
        return false;
    }
    e.ActualTime = d.Time1;
    return true;
}

// The counters of a data-item block in hex: item 19 and item 21. The block's characters go
// through Latin-1 ("?" for the others, never a hex digit) as far as its 168 bytes reach.
template<class V>
void rzLicznikiBloku(V hex, std::int64_t &paliwo, std::int64_t &dystans)
{
    char znaki[2 * NW_RaportZlecenDane::kRozmiarBlokuDanych];
    const qsizetype n = std::min<qsizetype>(hex.size(), qsizetype(sizeof znaki));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = rzZnak(hex, i);
        znaki[i] = c < 0x100 ? char(c) : '?';
    }
    std::array<std::uint8_t, NW_RaportZlecenDane::kRozmiarBlokuDanych> blok{};
    Robocze::HexNaBufor(QByteArrayView(znaki, n), blok);
    paliwo = PomoceEV::DanaZBloku(blok, NW_RaportZlecenDane::kDanaPaliwo);
    dystans = PomoceEV::DanaZBloku(blok, NW_RaportZlecenDane::kDanaDystans);
}

// What a row's Start, End, fuel and distance come from: the status values of its first stage's
// Start and its last stage's End, read before the row takes anything.
struct RzKonceZlecenia
{
    TDateTime start = 0, end = 0;
    bool zuzycie = false; // both texts there: fuel and distance from their counters
    std::int64_t paliwoStart = 0, dystansStart = 0, paliwoKoniec = 0, dystansKoniec = 0;
};

template<class V>
void rzZuzycieZBlokow(RzKonceZlecenia &k, V blokStart, V blokKoniec)
{
    k.zuzycie = true;
    rzLicznikiBloku(blokStart, k.paliwoStart, k.dystansStart);
    rzLicznikiBloku(blokKoniec, k.paliwoKoniec, k.dystansKoniec);
}

// Fuel and distance of a row; nothing without both texts.
void rzUstawPaliwoIDystans(TCommisionRec &c, const RzKonceZlecenia &k)
{
    c.FuelUsed = 0;
    c.Distance = 0;
    if (!k.zuzycie)
        return;
    // a counter that went back (a replaced device) gives no usage, never a negative one
    const std::int64_t paliwo = k.paliwoKoniec - k.paliwoStart;
    const std::int64_t dystans = (k.dystansKoniec - k.dystansStart) / 1000;
    c.FuelUsed = paliwo > 0 ? float(double(paliwo) / 10.0) : 0.0f;
    c.Distance = dystans > 0 ? std::int32_t(std::min<std::int64_t>(dystans, INT_MAX)) : 0;
}

// The ends of a row from its first stage's Start and its last stage's End (numbered for the
// reasons); false with the reason when either status value does not read.
template<class V>
bool rzCzytajKonceZ(V startText, std::int32_t nrPierwszego, V endText, std::int32_t nrOstatniego,
                    RzKonceZlecenia &k, QString *blad)
{
    TStatusData start, end;
    V blokStart, blokKoniec;
    QString powod;
    if (!rzCzytajStatus(startText, start, blokStart, &powod)) {
        if (blad)
            *blad = QStringLiteral("ETAP%1.Start: ").arg(nrPierwszego) + powod;
        return false;
    }
    if (!rzCzytajStatus(endText, end, blokKoniec, &powod)) {
        if (blad)
            *blad = QStringLiteral("ETAP%1.End: ").arg(nrOstatniego) + powod;
        return false;
    }
    k.start = start.Time1;
    k.end = end.Time1;
    if (!startText.isEmpty() && !endText.isEmpty())
        rzZuzycieZBlokow(k, blokStart, blokKoniec);
    return true;
}

// The ends of a row of `stageCount` stages whose first and last are given (none without stages);
// false with the reason when either status value does not read.
bool rzCzytajKonce(std::int32_t stageCount, const TCommisonStageRec *first,
                   const TCommisonStageRec *last, RzKonceZlecenia &k, QString *blad)
{
    k = RzKonceZlecenia{};
    if (stageCount < 1 || !first || !last)
        return true;
    return rzCzytajKonceZ(QStringView(first->StartText), first->Number, QStringView(last->EndText),
                          last->Number, k, blad);
}

// The same from the bytes of the two values (the texts made of them being the stages').
bool rzCzytajKonceBajtow(std::int32_t stageCount, bool saEtapy, QByteArrayView startBajty,
                         std::int32_t nrPierwszego, QByteArrayView endBajty,
                         std::int32_t nrOstatniego, RzKonceZlecenia &k, QString *blad)
{
    k = RzKonceZlecenia{};
    if (stageCount < 1 || !saEtapy)
        return true;
    if (velmo::cp1250::isAscii(startBajty) && velmo::cp1250::isAscii(endBajty))
        return rzCzytajKonceZ(startBajty, nrPierwszego, endBajty, nrOstatniego, k, blad);
    velmo::Cp1250Buffer b1, b2;
    return rzCzytajKonceZ(velmo::toUtf16View(startBajty, b1), nrPierwszego,
                          velmo::toUtf16View(endBajty, b2), nrOstatniego, k, blad);
}

// Counts, status, Start and End, fuel and distance of a row from its stages and their ends.
void rzPodsumuj(TCommisionRec &c, const RzKonceZlecenia &k)
{
    c.DoneCount = 0;
    for (const TCommisonStageRec &e : c.Stages)
        if (e.Status == 3)
            ++c.DoneCount;
    c.Status = NW_RaportZlecenDane::StatusZlecenia(c.DoneCount, c.StageCount);
    c.Start = k.start;
    c.End = k.end;
    rzUstawPaliwoIDystans(c, k);
}

bool rzPodsumujZlecenie(TCommisionRec &c, QString *blad)
{
    RzKonceZlecenia k;
    const bool sa = !c.Stages.empty();
    if (!rzCzytajKonce(c.StageCount, sa ? &c.Stages.front() : nullptr,
                       sa ? &c.Stages.back() : nullptr, k, blad))
        return false;
    rzPodsumuj(c, k);
    return true;
}

// The order number of a file name: plain digits at once, any other form as QByteArray reads it.
int rzNumerZNazwy(QByteArrayView v, bool &ok)
{
    if (!v.isEmpty() && v.size() <= 9) {
        int n = 0;
        qsizetype i = 0;
        for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
            n = n * 10 + (v[i] - '0');
        if (i == v.size()) {
            ok = true;
            return n;
        }
    }
    return v.toByteArray().toInt(&ok);
}

// "<vehicle>-<folder>-<uid>" without intermediate texts.
QString rzKluczZlecenia(std::int32_t pojazd, QStringView folder, std::int32_t uid)
{
    char a[16], b[16];
    const auto ra = std::to_chars(a, a + sizeof a, pojazd);
    const auto rb = std::to_chars(b, b + sizeof b, uid);
    const qsizetype na = ra.ptr - a, nb = rb.ptr - b;
    QString r(na + 1 + folder.size() + 1 + nb, Qt::Uninitialized);
    QChar *p = r.data();
    for (qsizetype i = 0; i < na; ++i)
        *p++ = QLatin1Char(a[i]);
    *p++ = u'-';
    std::copy(folder.begin(), folder.end(), p);
    p += folder.size();
    *p++ = u'-';
    for (qsizetype i = 0; i < nb; ++i)
        *p++ = QLatin1Char(b[i]);
    return r;
}

// One order ini into a new row (see CzytajZlecenie), over either ini view.
template<class Ini>
bool rzCzytajZlecenieZ(const Ini &ini, const NW_RaportZlecenDane::TZrodla &zrodla, int uid,
                       std::vector<TCommisionRec> &rows, bool *pominiety, QString *blad)
{
    if (ini.sectionCount() == 0) {
        if (blad)
            *blad = QStringLiteral("plik bez sekcji");
        return false;
    }
    const qsizetype main = ini.findSection(kRzMain);

    TCommisionRec c;
    c.Uid = uid;
    c.DriverId = rzCalkowitaIni(ini, main, RzKlucz::DriverId, 0);
    c.VehicleId = rzCalkowitaIni(ini, main, RzKlucz::VehicleId, 0);
    if (!zrodla.pojazdWBazie || !zrodla.pojazdWBazie(c.VehicleId)) {
        if (pominiety)
            *pominiety = true;
        return true;
    }
    c.VehicleName = zrodla.nazwaPojazdu ? zrodla.nazwaPojazdu(c.VehicleId) : QString();
    c.DriverName = zrodla.nazwaKierowcy ? zrodla.nazwaKierowcy(c.DriverId) : QString();
    c.CommisionNo = rzTekstIni(ini, main, RzKlucz::CommisionNo);
    if (c.CommisionNo.isEmpty()) {
        const TDateTime data = rzLiczbaIni(ini, main, RzKlucz::Date, 0);
        c.CommisionNo = QString::asprintf("%.4d/", uid)
                        + QString::fromLatin1(Robocze::DataTekstRRMMDD(data));
    }
    const qsizetype ukosnik = c.CommisionNo.indexOf(u'/');
    const QStringView przed
            = ukosnik < 0 ? QStringView(c.CommisionNo) : QStringView(c.CommisionNo).left(ukosnik);
    const QStringView po
            = ukosnik < 0 ? QStringView() : QStringView(c.CommisionNo).mid(ukosnik + 1);
    // the key is the "%1-%2-%3" of the three; without a "%" in the folder part that is a plain join
    if (po.contains(u'%'))
        c.OrderKey = QStringLiteral("%1-%2-%3").arg(c.VehicleId).arg(po).arg(uid);
    else
        c.OrderKey = rzKluczZlecenia(c.VehicleId, po, uid);
    if (ukosnik < 0)
        c.SortKey = c.CommisionNo;
    else
        c.SortKey = po + u'/' + przed;
    c.StageCount = int(ini.sectionCount()) - 1;
    c.PlannedDistance = rzCalkowitaIni(ini, main, RzKlucz::RouteDistance, 0);

    c.Stages.reserve(std::size_t(c.StageCount));
    for (qsizetype s = 1; s < ini.sectionCount(); ++s) {
        TCommisonStageRec e;
        e.Name = rzTekstIni(ini, s, RzKlucz::Name);
        e.Number = rzCalkowitaIni(ini, s, RzKlucz::Number, 0);
        e.Address = rzTekstIni(ini, s, RzKlucz::Address);
        e.PlannedArrival = rzLiczbaIni(ini, s, RzKlucz::Arrival, 0);
        if (!rzCzytajStanEtapu(ini, s, ini.sectionName(s), e, blad))
            return false;
        c.Stages.push_back(std::move(e));
    }
    if (!rzPodsumujZlecenie(c, blad))
        return false;
    rows.push_back(std::move(c));
    return true;
}

// One result file into the row of its key (see CzytajWynik), over either ini view.
template<class Ini>
bool rzCzytajWynikZ(const Ini &ini, QByteArrayView liniaListy, std::vector<TCommisionRec> &rows,
                    const QHash<QString, std::size_t> *indeks, bool *pominiety, QString *blad)
{
    // the ini's values come trimmed; the key is looked up over its characters in a buffer
    velmo::Cp1250Buffer bufor;
    QString id;
    QByteArrayView idBajty;
    if (ini.value(ini.findSection(kRzMain), RzKlucz::CommId, idBajty) && !idBajty.isEmpty()) {
        const QStringView v = velmo::toUtf16View(idBajty, bufor);
        id = QString::fromRawData(reinterpret_cast<const QChar *>(v.data()), v.size());
    } else {
        id = NW_RaportZlecenDane::KluczZLiniiListy(liniaListy.toByteArray());
    }
    TCommisionRec *row = nullptr;
    if (!id.isEmpty() && indeks) {
        const auto it = indeks->constFind(id);
        if (it != indeks->constEnd() && *it < rows.size())
            row = &rows[*it];
    } else if (!id.isEmpty()) {
        for (TCommisionRec &c : rows)
            if (c.OrderKey == id) {
                row = &c;
                break;
            }
    }
    if (!row) {
        if (pominiety)
            *pominiety = true;
        return true;
    }
    // the file's stage values and the row's ends are read first: a file that does not read
    // leaves the row as the first reading made it
    const std::size_t n = row->Stages.size();
    QVarLengthArray<TCommisonStageRec, 8> nowe(static_cast<qsizetype>(n));
    QByteArrayView startPierwszego, endOstatniego;
    for (std::size_t i = 0; i < n; ++i) {
        TCommisonStageRec &e = nowe[qsizetype(i)];
        e.Number = row->Stages[i].Number;
        e.ActualTime = row->Stages[i].ActualTime;
        char nazwa[16] = "ETAP";
        const auto [koniec, ec] = std::to_chars(nazwa + 4, nazwa + sizeof nazwa, e.Number);
        const QByteArrayView sekcja(nazwa, ec == std::errc() ? koniec - nazwa : 4);
        QByteArrayView start, end;
        if (!rzCzytajStanEtapu(ini, ini.findSection(sekcja), sekcja, e, blad, &start, &end))
            return false;
        if (i == 0)
            startPierwszego = start;
        if (i + 1 == n)
            endOstatniego = end;
    }
    RzKonceZlecenia k;
    if (!rzCzytajKonceBajtow(row->StageCount, n > 0, startPierwszego, n ? nowe.front().Number : 0,
                             endOstatniego, n ? nowe.back().Number : 0, k, blad))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        TCommisonStageRec &e = row->Stages[i];
        TCommisonStageRec &z = nowe[qsizetype(i)];
        e.StartText = std::move(z.StartText);
        e.ArrivalText = std::move(z.ArrivalText);
        e.EndText = std::move(z.EndText);
        e.Status = z.Status;
        e.ActualTime = z.ActualTime;
    }
    rzPodsumuj(*row, k);
    return true;
}

} // namespace

namespace NW_RaportZlecenDane {

bool CzytajStatusData(const QString &tekst, TStatusData &d, QString *blad)
{
    QStringView blok;
    if (!rzCzytajStatus(QStringView(tekst), d, blok, blad))
        return false;
    d.DataBlock = blok.toString();
    return true;
}

std::int32_t StatusEtapu(const QString &start, const QString &end)
{
    if (!end.isEmpty())
        return 3;
    if (!start.isEmpty())
        return 2;
    return 1;
}

std::int32_t StatusZlecenia(std::int32_t doneCount, std::int32_t stageCount)
{
    if (doneCount <= 0)
        return 1;
    return doneCount >= stageCount ? 3 : 2;
}

QString NazwaStatusuZlecenia(std::int32_t status)
{
    switch (status) {
    case 1:
        return QStringLiteral("Nowe");
    case 2:
        return QStringLiteral("Rozpoczęte");
    case 3:
        return QStringLiteral("Zakończone");
    default:
        return {};
    }
}

QString NazwaStatusuEtapu(std::int32_t status)
{
    switch (status) {
    case 1:
        return QStringLiteral("Nowy");
    case 2:
        return QStringLiteral("Rozpoczęty");
    case 3:
        return QStringLiteral("Zakończony");
    default:
        return {};
    }
}

bool PaliwoIDystans(TCommisionRec &c, QString *blad)
{
    c.FuelUsed = 0;
    c.Distance = 0;
    if (c.Stages.empty())
        return true;
    const QString &startText = c.Stages.front().StartText;
    const QString &endText = c.Stages.back().EndText;
    if (startText.isEmpty() || endText.isEmpty())
        return true;
    TStatusData s, e;
    QStringView blokStart, blokKoniec;
    QString powod;
    if (!rzCzytajStatus(QStringView(startText), s, blokStart, &powod)
        || !rzCzytajStatus(QStringView(endText), e, blokKoniec, &powod)) {
        if (blad)
            *blad = powod;
        return false;
    }
    RzKonceZlecenia k;
    rzZuzycieZBlokow(k, blokStart, blokKoniec);
    rzUstawPaliwoIDystans(c, k);
    return true;
}

QByteArray NazwaZLiniiListy(const QByteArray &linia)
{
    return rzNazwaZLinii(linia).toByteArray();
}

QString KluczZLiniiListy(const QByteArray &linia)
{
    const qsizetype ukosnik = linia.indexOf('\\');
    const qsizetype srednik = linia.indexOf(';');
    if (ukosnik < 0 || srednik < ukosnik)
        return {};
    const qsizetype kreska = linia.indexOf('-', srednik + 1);
    if (kreska < 0)
        return {};
    const qsizetype kropka = linia.indexOf('.', kreska + 1);
    if (kropka < 0)
        return {};
    const QByteArray dzien = linia.mid(ukosnik + 1, srednik - ukosnik - 1);
    const QByteArray pojazd = linia.mid(srednik + 1, kreska - srednik - 1);
    const QByteArray uid = linia.mid(kreska + 1, kropka - kreska - 1);
    if (dzien.isEmpty() || pojazd.isEmpty() || uid.isEmpty())
        return {};
    return velmo::fromCp1250(pojazd + '-' + dzien + '-' + uid);
}

TZrodla ZrodlaProgramu()
{
    TZrodla z;
    z.pojazdWBazie = [](std::int32_t id) {
        return OWarstwaBaz && OWarstwaBaz->PojazdWgId(id);
    };
    z.nazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    z.nazwaKierowcy = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString();
    };
    return z;
}

} // namespace NW_RaportZlecenDane

TRaportZlecenDane::TRaportZlecenDane()
    : TRaportZlecenDane(NW_RaportZlecenDane::ZrodlaProgramu())
{}

TRaportZlecenDane::TRaportZlecenDane(NW_RaportZlecenDane::TZrodla zrodla)
    : Zrodla(std::move(zrodla))
{}

bool TRaportZlecenDane::CzytajZlecenie(QByteArrayView nazwa, QByteArrayView dane,
                                       std::vector<TCommisionRec> &rows, bool *pominiety,
                                       QString *blad) const
{
    if (pominiety)
        *pominiety = false;
    const auto zle = [&](const QString &powod) {
        if (blad)
            *blad = powod;
        return false;
    };
    // "<vehicle>-<uid>.ini": the number after the first "-" of the name without its extension
    QByteArrayView baza = nazwa.trimmed();
    baza = baza.first(std::max<qsizetype>(baza.size() - 4, 0));
    const qsizetype kreska = baza.indexOf('-');
    bool ok = false;
    const int uid = kreska < 0 ? 0 : rzNumerZNazwy(baza.sliced(kreska + 1), ok);
    if (!ok)
        return zle(QStringLiteral("nazwa pliku bez numeru zlecenia"));
    if (dane.size() > NW_RaportZlecenDane::kMaksRozmiarPliku)
        return zle(QStringLiteral("plik za duży (%1 B)").arg(dane.size()));

    return rzCzytajIni(dane, CzytnikOgolny, [&](const auto &ini) {
        return rzCzytajZlecenieZ(ini, Zrodla, uid, rows, pominiety, blad);
    });
}

bool TRaportZlecenDane::CzytajWynik(QByteArrayView dane, QByteArrayView liniaListy,
                                    std::vector<TCommisionRec> &rows, bool *pominiety,
                                    QString *blad) const
{
    return czytajWynik(dane, liniaListy, rows, nullptr, pominiety, blad);
}

bool TRaportZlecenDane::czytajWynik(QByteArrayView dane, QByteArrayView liniaListy,
                                    std::vector<TCommisionRec> &rows,
                                    const QHash<QString, std::size_t> *indeks, bool *pominiety,
                                    QString *blad) const
{
    if (pominiety)
        *pominiety = false;
    if (dane.size() > NW_RaportZlecenDane::kMaksRozmiarPliku) {
        if (blad)
            *blad = QStringLiteral("plik za duży (%1 B)").arg(dane.size());
        return false;
    }
    return rzCzytajIni(dane, CzytnikOgolny, [&](const auto &ini) {
        return rzCzytajWynikZ(ini, liniaListy, rows, indeks, pominiety, blad);
    });
}

std::vector<int> TRaportZlecenDane::ParujZListaPlikow(const std::vector<QByteArray> &nazwyPlikow,
                                                      const QList<QByteArray> &lista)
{
    return ParujZListaPlikow(std::vector<QByteArrayView>(nazwyPlikow.begin(), nazwyPlikow.end()),
                             lista);
}

std::vector<int>
TRaportZlecenDane::ParujZListaPlikow(const std::vector<QByteArrayView> &nazwyPlikow,
                                     const QList<QByteArray> &lista)
{
    // the lines of each name in listing order, chained from the first; a file takes the first
    // one not taken yet (the names are views into the lines and the files' names)
    QHash<QByteArrayView, int> pierwsza;
    pierwsza.reserve(lista.size());
    std::vector<int> nastepna(std::size_t(lista.size()), -1);
    std::vector<int> ogon(std::size_t(lista.size()), -1); // the last line of a chain, at its first
    for (int i = 0; i < lista.size(); ++i) {
        const QByteArrayView nazwa = rzNazwaZLinii(lista[i]).trimmed();
        const auto it = pierwsza.constFind(nazwa);
        if (it == pierwsza.constEnd()) {
            pierwsza.insert(nazwa, i);
            ogon[std::size_t(i)] = i;
            continue;
        }
        nastepna[std::size_t(ogon[std::size_t(*it)])] = i;
        ogon[std::size_t(*it)] = i;
    }
    std::vector<int> wynik;
    wynik.reserve(nazwyPlikow.size());
    for (const QByteArrayView surowa : nazwyPlikow) {
        const auto it = pierwsza.find(surowa.trimmed());
        if (it == pierwsza.end() || *it < 0) {
            wynik.push_back(-1);
            continue;
        }
        wynik.push_back(*it);
        *it = nastepna[std::size_t(*it)];
    }
    return wynik;
}

void TRaportZlecenDane::Rozpocznij(Rodzaj rodzaj, const QByteArray &strumien,
                                   const QList<QByteArray> &lista)
{
    m_rodzaj = rodzaj;
    m_pozycja = 0;
    m_wszystkie = 0;
    m_gotowe = false;
    m_wynik = TWynik{};
    m_pliki.clear();
    m_nowe.clear();
    m_indeks.clear();
    m_lista = lista;
    // the files are read where the stream holds them (kept here while the slices run)
    m_strumien = strumien;
    std::vector<TWpisPaczki> pliki;
    QString blad;
    if (!TOXMLDataBin::WpisyPaczkiPlikow(m_strumien, pliki, &blad)) {
        // the getter joins only whole packs; a stream that does not read is logged, not read
        TraceBledow(QStringLiteral("Raport zleceń: %1").arg(blad));
        m_wynik.bledne = 1;
        m_wynik.bledy << blad;
        m_strumien.clear();
        return;
    }
    m_pliki.reserve(pliki.size());
    std::vector<QByteArrayView> nazwy;
    nazwy.reserve(pliki.size());
    for (const TWpisPaczki &p : pliki) {
        nazwy.push_back(p.nazwa);
        m_pliki.push_back(TPlik{p.nazwa, p.dane, -1});
    }
    m_wszystkie = int(m_pliki.size());
    // a row a file at most: the rows are not moved again while they are read
    if (rodzaj == Rodzaj::Zlecenia)
        m_nowe.reserve(m_pliki.size());
    if (rodzaj == Rodzaj::Wyniki) {
        m_indeks.reserve(qsizetype(m_rows.size()));
        for (std::size_t i = m_rows.size(); i-- > 0;)
            m_indeks.insert(m_rows[i].OrderKey, i); // the first row of a key wins
        const std::vector<int> pary = ParujZListaPlikow(nazwy, lista);
        for (std::size_t i = 0; i < m_pliki.size(); ++i)
            m_pliki[i].linia = pary[i];
    }
}

bool TRaportZlecenDane::CzytajDalej(int ile)
{
    if (m_gotowe)
        return true;
    const int koniec
            = int(std::min<qint64>(qint64(m_pozycja) + std::max(ile, 0), qint64(m_pliki.size())));
    for (; m_pozycja < koniec; ++m_pozycja) {
        const TPlik &p = m_pliki[std::size_t(m_pozycja)];
        bool pominiety = false;
        QString blad;
        bool ok = false;
        if (m_rodzaj == Rodzaj::Zlecenia) {
            ok = CzytajZlecenie(p.nazwa, p.dane, m_nowe, &pominiety, &blad);
        } else {
            const QByteArrayView linia
                    = p.linia >= 0 ? QByteArrayView(m_lista[p.linia]) : QByteArrayView();
            ok = czytajWynik(p.dane, linia, m_rows, &m_indeks, &pominiety, &blad);
        }
        if (!ok) {
            const QString opis
                    = velmo::fromCp1250(p.nazwa.toByteArray()) + QStringLiteral(": ") + blad;
            TraceBledow(QStringLiteral("Raport zleceń: plik pominięty, %1").arg(opis));
            ++m_wynik.bledne;
            m_wynik.bledy << opis;
        } else if (pominiety) {
            ++m_wynik.pominiete;
        } else {
            ++m_wynik.przeczytane;
        }
    }
    if (m_pozycja < int(m_pliki.size()))
        return false;
    if (m_rodzaj == Rodzaj::Zlecenia) {
        m_rows = std::move(m_nowe);
        m_nowe.clear();
    }
    m_pliki.clear();
    m_strumien.clear();
    m_lista.clear();
    m_indeks.clear();
    m_gotowe = true;
    return true;
}

TRaportZlecenDane::TWynik TRaportZlecenDane::CzytajZlecenia(const QByteArray &strumien)
{
    Rozpocznij(Rodzaj::Zlecenia, strumien);
    CzytajDalej(INT_MAX);
    return m_wynik;
}

TRaportZlecenDane::TWynik TRaportZlecenDane::CzytajWyniki(const QByteArray &strumien,
                                                          const QList<QByteArray> &lista)
{
    Rozpocznij(Rodzaj::Wyniki, strumien, lista);
    CzytajDalej(INT_MAX);
    return m_wynik;
}
