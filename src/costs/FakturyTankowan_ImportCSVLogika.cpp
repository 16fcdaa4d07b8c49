#include "costs/FakturyTankowan_ImportCSVLogika.h"

#include "core/Numbers.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "server/ZrodloPojazdow.h"
#include "shell/SzablonyOpcji.h"
#include "tables/TekstRekordu.h"

#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace {

// The value with its blanks (and control characters) at the end removed.
QString fakImpBezKoncowychBialych(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] <= QChar(u' '))
        --n;
    return s.left(n);
}

// A date or time pattern analysed once for all the rows of a file: the pattern without its
// leading "*" and where each of its parts first stands (-1 for none).
struct FakImpWzor
{
    QString wzor;
    bool gwiazdka = false;
    qsizetype rrrr = -1, rr = -1, mm = -1, dd = -1, hh = -1, ss = -1;
};

FakImpWzor fakImpWzor(const QString &wzor)
{
    FakImpWzor w;
    w.wzor = wzor;
    if (w.wzor.startsWith(u'*')) {
        w.gwiazdka = true;
        w.wzor.remove(0, 1);
    }
    const auto gdzie = [&w](const char *klucz) {
        return w.wzor.indexOf(QLatin1StringView(klucz), 0, Qt::CaseSensitive);
    };
    w.rrrr = gdzie("rrrr");
    w.rr = gdzie("rr");
    w.mm = gdzie("mm");
    w.dd = gdzie("dd");
    w.hh = gdzie("hh");
    w.ss = gdzie("ss");
    return w;
}

// The "*" and padding steps shared by the date and the time: the value cut to the pattern's
// length from its end when the pattern began with "*", then padded with "0" on the left to the
// pattern's length. Only a padded value is copied (into `bufor`).
QStringView fakImpWartosc(const QString &v, const FakImpWzor &w, QString &bufor)
{
    QStringView s(v);
    const qsizetype n = w.wzor.size();
    if (w.gwiazdka && s.size() > n)
        s = s.right(n);
    if (s.size() < n) {
        bufor = QString(n - s.size(), u'0');
        bufor += s;
        return bufor;
    }
    return s;
}

// The number in `n` characters of the value at a part's place in the pattern; 0 when the
// pattern has no such part or the characters do not read.
int fakImpCzesc(QStringView v, qsizetype pos, int n)
{
    if (pos < 0)
        return 0;
    const QStringView c = v.mid(pos, n);
    // plain digits, as nearly every cell has them, read at once; anything else as before
    int wynik = 0;
    bool cyfry = !c.isEmpty();
    for (QChar z : c) {
        if (z < u'0' || z > u'9') {
            cyfry = false;
            break;
        }
        wynik = wynik * 10 + (z.unicode() - u'0');
    }
    return cyfry ? wynik : velmo::strToIntDef(c, 0);
}

bool fakImpAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Whether the cell holds the upper-cased marker, upper-casing the cell as the marker was: ASCII
// text compares without a copy.
bool fakImpZawiera(const QString &v, const QString &znacznik)
{
    if (fakImpAscii(v) && fakImpAscii(znacznik))
        return v.contains(znacznik, Qt::CaseInsensitive);
    return v.toUpper().contains(znacznik);
}

TDateTime fakImpData(const QString &wartosc, const FakImpWzor &w)
{
    QString bufor;
    const QStringView v = fakImpWartosc(wartosc, w, bufor);
    int rok = 0;
    if (w.rrrr >= 0) {
        rok = fakImpCzesc(v, w.rrrr, 4);
    } else if (w.rr >= 0) {
        // "20" before the two characters
        QChar rrrr[4] = {u'2', u'0'};
        const QStringView rr = v.mid(w.rr, 2);
        for (qsizetype i = 0; i < rr.size(); ++i)
            rrrr[2 + i] = rr[i];
        rok = velmo::strToIntDef(QStringView(rrrr, 2 + rr.size()), 0);
    }
    const int miesiac = fakImpCzesc(v, w.mm, 2);
    const int dzien = fakImpCzesc(v, w.dd, 2);
    TDateTime d = 0;
    if (!velmo::tryEncodeDate(rok, miesiac, dzien, d))
        return 0;
    return d;
}

TDateTime fakImpCzas(const QString &wartosc, const FakImpWzor &w)
{
    QString bufor;
    const QStringView v = fakImpWartosc(wartosc, w, bufor);
    TDateTime t = 0;
    if (!velmo::tryEncodeTime(fakImpCzesc(v, w.hh, 2), fakImpCzesc(v, w.mm, 2),
                              fakImpCzesc(v, w.ss, 2), 0, t))
        return 0;
    return t; // midnight is 0 as well, and fails the field
}

// The value with everything but digits, "," and "." dropped, read as a number (0 when it does
// not read); short values are gathered on the stack.
double fakImpLiczba(QStringView v)
{
    char krotki[64];
    qsizetype n = 0;
    for (QChar c : v)
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'.') {
            if (n < qsizetype(sizeof krotki))
                krotki[n] = char(c.unicode());
            ++n;
        }
    if (n <= qsizetype(sizeof krotki)) {
        // digits with at most one "," or "." between them: the whole digits over a power of ten,
        // one division of two exact values, the same nearest double the number reader gives
        std::int64_t calosc = 0;
        int cyfry = 0, poPrzecinku = -1;
        bool prosta = n > 0 && n <= 16;
        for (qsizetype i = 0; prosta && i < n; ++i) {
            const char c = krotki[i];
            if (c == ',' || c == '.') {
                prosta = poPrzecinku < 0 && i > 0 && i + 1 < n;
                poPrzecinku = 0;
            } else {
                calosc = calosc * 10 + (c - '0');
                ++cyfry;
                if (poPrzecinku >= 0)
                    ++poPrzecinku;
            }
        }
        if (prosta && cyfry <= 15) {
            static constexpr double kPotegi[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            return double(calosc) / kPotegi[std::max(poPrzecinku, 0)];
        }
        return Robocze::TekstNaLiczbeDef(QByteArrayView(krotki, n), 0);
    }
    QByteArray t;
    t.reserve(n);
    for (QChar c : v)
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'.')
            t.append(char(c.unicode()));
    return Robocze::TekstNaLiczbeDef(t, 0);
}

// The mapping read once for all the rows: the field positions, the patterns, the minimum litres
// and the full-tank marker upper-cased.
struct FakImpPlan
{
    int kData, kCzas, kNazwa, kLitry, kDoPelna, kPrzebieg, kAdres, kInfo, kKoszt, kWaluta;
    FakImpWzor data, czas;
    int minimum;
    QString znacznik;

    explicit FakImpPlan(const TMapowanieFakturCSV &m)
        : kData(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKData)),
          kCzas(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKCzas)),
          kNazwa(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKNazwa)),
          kLitry(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKLitry)),
          kDoPelna(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKDoPelna)),
          kPrzebieg(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKPrzebieg)),
          kAdres(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKAdres)),
          kInfo(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKInfo)),
          kKoszt(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKKoszt)),
          kWaluta(TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKWaluta)),
          data(fakImpWzor(m.eFData)),
          czas(fakImpWzor(m.eFCzas)),
          minimum(TFakturyTankowan_ImportCSVLogika::LiczbaCalkowita(m.eMinL, 0)),
          znacznik(m.eFDoPelna.toUpper())
    {
    }
};

// One row decoded into `r` by the plan; `pojazd` gives the SN of the vehicle cell. `liczenie`
// takes the counting's rules (litres rounded, the currency not looked at).
template<class FPojazd>
bool fakImpDekoduj(const QStringList &pola, const TMapowanieFakturCSV &m, const FakImpPlan &p,
                   bool liczenie, const FPojazd &pojazd, TRekBXML_FakTank &r)
{
    using L = TFakturyTankowan_ImportCSVLogika;
    const auto pole = [&pola](int k) -> const QString * {
        return k < 0 || k >= pola.size() ? nullptr : &pola[k];
    };
    const QString *v = nullptr;
    TDateTime data = 0;
    if (m.cbData) {
        if (!(v = pole(p.kData)) || (data = fakImpData(*v, p.data)) == 0)
            return false;
    }
    if (m.cbCzas) {
        TDateTime czas = 0;
        if (!(v = pole(p.kCzas)) || (czas = fakImpCzas(*v, p.czas)) == 0)
            return false;
        data += czas;
    }
    r.DATA = data;
    if (m.cbNazwa) {
        if (!(v = pole(p.kNazwa)))
            return false;
        r.SN = pojazd(*v);
        if (r.SN == 0)
            return false;
    }
    if (m.cbLitry) {
        if (!(v = pole(p.kLitry)))
            return false;
        const double odczyt = fakImpLiczba(*v);
        // the counts compare the litres rounded to whole ones, the import as they stand
        const double litry = liczenie ? velmo::roundHalfEven(odczyt) : odczyt;
        if (!(litry > 0) || (p.minimum > 0 && litry < p.minimum))
            return false;
        TOBXML_FakTank::UstawLitry(r, odczyt);
    }
    if (m.cbDoPelna) {
        if (!(v = pole(p.kDoPelna)))
            return false;
        // an empty marker would be found in every cell: it marks none
        r.I_TKP = std::uint8_t(!p.znacznik.isEmpty() && fakImpZawiera(*v, p.znacznik) ? 1 : 0);
    }
    if (m.cbPrzebieg) {
        if (!(v = pole(p.kPrzebieg)))
            return false;
        r.I_LKM = velmo::roundHalfEvenToInt(fakImpLiczba(*v));
        if (r.I_LKM <= 0)
            return false;
    }
    if (m.cbAdres) {
        if (!(v = pole(p.kAdres)))
            return false;
        r.S_ADR = v->left(TOBXML_FakTank::kTekst);
    }
    if (m.cbInfo) {
        if (!(v = pole(p.kInfo)))
            return false;
        r.S_INF = v->left(TOBXML_FakTank::kTekst);
    }
    if (m.cbKoszt) {
        if (!(v = pole(p.kKoszt)))
            return false;
        const std::int64_t koszt = velmo::roundHalfEvenToInt64(fakImpLiczba(*v) * 100);
        if (koszt <= 0 || koszt > INT32_MAX)
            return false;
        r.I_KST = std::int32_t(koszt);
    }
    if (liczenie)
        return true;
    if (m.cbWaluta) {
        if (!(v = pole(p.kWaluta)))
            return false;
        r.S_WAL = L::CzytajWalute(*v, m.eFWaluta).left(TOBXML_FakTank::kKod);
    } else {
        r.S_WAL = m.eFWaluta.left(TOBXML_FakTank::kKod);
    }
    return true;
}

QString fakImpTekstDaty(TDateTime d)
{
    return QString::fromLatin1(Robocze::DataTekst(d));
}

QString fakImpTekstCzasu(TDateTime t)
{
    return QString::fromLatin1(Robocze::CzasTekst(t));
}

QString fakImpTekstLiczby(double x)
{
    return QString::number(x, 'g', 15);
}

QString fakImpTekstKosztu(std::int64_t setne)
{
    return QString::fromLatin1(Robocze::SetneNaTekst(std::int32_t(setne)));
}

// The moment of an invoice in whole milliseconds, as the moving apart of equal moments counts.
std::int64_t fakImpMs(TDateTime t)
{
    return velmo::dayNumber(t) * velmo::kMsPerDay + velmo::msOfDay(t);
}

// The invoice's key as TOBXML_FakTank::NazwaFaktury makes it ("SN;" and the table's date text),
// built into one string; the date text is plain ASCII, anything else goes the long way.
QString fakImpNazwa(std::int32_t sn, TDateTime data)
{
    const QByteArray d = velmo::tekstDaty(data);
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (!std::all_of(d.begin(), d.end(), ascii))
        return TOBXML_FakTank::NazwaFaktury(sn, data);
    char liczba[16];
    const auto wynik = std::to_chars(liczba, liczba + sizeof liczba, sn);
    QString n;
    n.reserve(qsizetype(wynik.ptr - liczba) + 1 + d.size());
    n.append(QLatin1StringView(liczba, wynik.ptr - liczba));
    n.append(u';');
    n.append(QLatin1StringView(d));
    return n;
}

struct FakImpKluczChwili
{
    std::int32_t sn;
    std::int64_t ms;
    bool operator==(const FakImpKluczChwili &o) const = default;
};
struct FakImpHashChwili
{
    size_t operator()(const FakImpKluczChwili &k) const
    {
        return std::hash<std::uint64_t>()(std::uint64_t(k.ms) * 1000003u + std::uint32_t(k.sn));
    }
};

} // namespace

TFakturyTankowan_ImportCSVLogika::TFakturyTankowan_ImportCSVLogika()
{
    SNWgRejestracji = [](const QString &t) -> std::int32_t {
        return OCacheDanychB ? OCacheDanychB->SNPojazduWgRejestracji(t) : 0;
    };
    NazwaWgRejestracji = [](const QString &t) -> QString {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduWgRejestracji(t) : QString();
    };
}

std::vector<TFakturyTankowan_ImportCSVLogika::TPojazd>
TFakturyTankowan_ImportCSVLogika::PojazdyZBazy()
{
    std::vector<TPojazd> out;
    for (const velmo::TDanePojazdu &p : velmo::zrodloPojazdow()->Pojazdy())
        out.push_back({p.SN, p.Nazwa.left(kDlugoscNazwy)});
    return out;
}

void TFakturyTankowan_ImportCSVLogika::UstawPojazdy(std::vector<TPojazd> pojazdy)
{
    m_pojazdy = std::move(pojazdy);
    indeksuj();
}

void TFakturyTankowan_ImportCSVLogika::indeksuj()
{
    // QHash::insert replaces: walk back so that the first entry of a key stays
    m_wgNazwy.clear();
    m_wgSN.clear();
    for (int i = int(m_pojazdy.size()) - 1; i >= 0; --i) {
        m_wgNazwy.insert(fakImpBezKoncowychBialych(m_pojazdy[size_t(i)].Nazwa.toUpper()), i);
        m_wgSN.insert(m_pojazdy[size_t(i)].SN, i);
    }
}

bool TFakturyTankowan_ImportCSVLogika::WczytajPlik(const QString &plik, const QString &separator,
                                                   QString &blad)
{
    m_wiersze.clear();
    m_rejestracje.clear();
    QStringList linie;
    if (!velmo::czytajLinieCsv(plik, linie, &blad))
        return false;
    m_wiersze.reserve(size_t(linie.size()));
    for (const QString &l : linie)
        m_wiersze.push_back(Podziel(l, separator));
    return true;
}

int TFakturyTankowan_ImportCSVLogika::LiczbaKolumn() const
{
    int n = 0;
    for (const QStringList &w : m_wiersze)
        n = std::max(n, int(w.size()));
    return n;
}

void TFakturyTankowan_ImportCSVLogika::UsunWiersz(int i)
{
    if (i >= 0 && i < int(m_wiersze.size()))
        m_wiersze.erase(m_wiersze.begin() + i);
}

QStringList TFakturyTankowan_ImportCSVLogika::Podziel(const QString &linia,
                                                      const QString &separator)
{
    QStringList pola;
    QStringView reszta(linia);
    while (!reszta.isEmpty()) {
        const qsizetype pos = separator.isEmpty() ? -1 : reszta.indexOf(separator);
        QString pole;
        if (pos < 0) {
            pole = reszta.toString();
            reszta = {};
        } else {
            pole = reszta.left(pos).toString();
            // only the separator's first character is skipped: a longer separator leaves the
            // rest of itself at the start of the next field
            reszta = reszta.mid(pos + 1);
        }
        pole.remove(u'"');
        pola.append(pole);
    }
    return pola;
}

TDateTime TFakturyTankowan_ImportCSVLogika::CzytajDate(const QString &wartosc, const QString &wzor)
{
    return fakImpData(wartosc, fakImpWzor(wzor));
}

TDateTime TFakturyTankowan_ImportCSVLogika::CzytajCzas(const QString &wartosc, const QString &wzor)
{
    return fakImpCzas(wartosc, fakImpWzor(wzor));
}

int TFakturyTankowan_ImportCSVLogika::znajdzIndeks(const QString &wartosc) const
{
    const QString v = fakImpBezKoncowychBialych(wartosc.toUpper());
    // the first entry in list order that matches by name or by SN, as a walk of the list finds it
    int najlepszy = -1;
    if (const auto f = m_wgNazwy.constFind(v); f != m_wgNazwy.constEnd())
        najlepszy = f.value();
    if (const auto sn = velmo::parseInt32(v))
        if (const auto f = m_wgSN.constFind(*sn); f != m_wgSN.constEnd())
            if (najlepszy < 0 || f.value() < najlepszy)
                najlepszy = f.value();
    return najlepszy;
}

std::int32_t TFakturyTankowan_ImportCSVLogika::ZnajdzPojazd(const QString &wartosc) const
{
    const int i = znajdzIndeks(wartosc);
    return i < 0 ? 0 : m_pojazdy[size_t(i)].SN;
}

double TFakturyTankowan_ImportCSVLogika::CzytajLiczbe(const QString &v)
{
    return fakImpLiczba(v);
}

std::int64_t TFakturyTankowan_ImportCSVLogika::CzytajKoszt(const QString &v)
{
    return velmo::roundHalfEvenToInt64(CzytajLiczbe(v) * 100);
}

int TFakturyTankowan_ImportCSVLogika::CzyDoPelna(const QString &v, const QString &znacznik)
{
    // an empty marker would be found in every cell: it marks none
    if (znacznik.isEmpty())
        return 0;
    return v.toUpper().contains(znacznik.toUpper()) ? 1 : 0;
}

QString TFakturyTankowan_ImportCSVLogika::CzytajWalute(const QString &v, const QString &domyslna)
{
    const QString w = v.left(3).toUpper();
    return w.isEmpty() ? domyslna : w;
}

int TFakturyTankowan_ImportCSVLogika::LiczbaCalkowita(const QString &tekst, int domyslna)
{
    return velmo::strToIntDef(QStringView(tekst), domyslna);
}

int TFakturyTankowan_ImportCSVLogika::Kolumna(const QString &tekst)
{
    return LiczbaCalkowita(tekst, -1) - 1;
}

int TFakturyTankowan_ImportCSVLogika::PierwszyWiersz(const TMapowanieFakturCSV &m)
{
    return std::max(0, LiczbaCalkowita(m.eWierszPocz, 1) - 1);
}

std::int32_t TFakturyTankowan_ImportCSVLogika::snWgRejestracji(const QString &v) const
{
    // an empty cell is contained in every registration: it names no vehicle
    if (v.trimmed().isEmpty())
        return 0;
    if (const auto f = m_rejestracje.constFind(v); f != m_rejestracje.constEnd())
        return f.value();
    const std::int32_t sn = SNWgRejestracji ? SNWgRejestracji(v) : 0;
    m_rejestracje.insert(v, sn);
    return sn;
}

bool TFakturyTankowan_ImportCSVLogika::dekoduj(const QStringList &pola,
                                               const TMapowanieFakturCSV &m, bool liczenie,
                                               TRekBXML_FakTank &r) const
{
    const auto pojazd = [this, &m](const QString &v) {
        return m.cbRejestracja ? snWgRejestracji(v) : ZnajdzPojazd(v);
    };
    return fakImpDekoduj(pola, m, FakImpPlan(m), liczenie, pojazd, r);
}

std::pair<int, int>
TFakturyTankowan_ImportCSVLogika::PoliczZdekodowane(const TMapowanieFakturCSV &m) const
{
    if (!m.Wymagane())
        return {0, LiczbaWierszy()};
    // the mapping read once for the whole file; the decoding reads nothing of the record it
    // fills, so one serves every row
    const FakImpPlan plan(m);
    // a file names its few vehicles over and over: each cell text is looked up once
    QHash<QString, std::int32_t> znane;
    const auto pojazd = [this, &m, &znane](const QString &v) {
        if (m.cbRejestracja)
            return snWgRejestracji(v);
        if (const auto f = znane.constFind(v); f != znane.constEnd())
            return f.value();
        const std::int32_t sn = ZnajdzPojazd(v);
        znane.insert(v, sn);
        return sn;
    };
    int dobre = 0, zle = 0;
    TRekBXML_FakTank r;
    for (int i = PierwszyWiersz(m); i < LiczbaWierszy(); ++i) {
        if (fakImpDekoduj(m_wiersze[size_t(i)], m, plan, true, pojazd, r))
            ++dobre;
        else
            ++zle;
    }
    return {dobre, zle};
}

TFakturyTankowan_ImportCSVLogika::TKomorkaPodgladu
TFakturyTankowan_ImportCSVLogika::KomorkaPodgladu(int wiersz, int kolumna,
                                                  const TMapowanieFakturCSV &m) const
{
    TKomorkaPodgladu k;
    if (wiersz < 0 || wiersz >= LiczbaWierszy())
        return k;
    const QStringList &pola = m_wiersze[size_t(wiersz)];
    if (kolumna < 0 || kolumna >= pola.size())
        return k;
    const QString &v = pola[kolumna];
    k.Tekst = v;
    if (wiersz < PierwszyWiersz(m))
        return k;
    const auto tu = [kolumna](bool zaznaczone, const QString &kol) {
        return zaznaczone && Kolumna(kol) == kolumna;
    };
    const auto zdekodowana = [&k](const QString &tekst) {
        k.Tekst = tekst;
        k.Zdekodowana = true;
    };
    if (tu(m.cbData, m.eKData)) {
        if (const TDateTime d = CzytajDate(v, m.eFData); d != 0) {
            QString t = fakImpTekstDaty(d);
            if (tu(m.cbCzas, m.eKCzas))
                t += u' ' + fakImpTekstCzasu(CzytajCzas(v, m.eFCzas));
            zdekodowana(t);
        }
    } else if (tu(m.cbCzas, m.eKCzas)) {
        if (const TDateTime t = CzytajCzas(v, m.eFCzas); t != 0)
            zdekodowana(fakImpTekstCzasu(t));
    } else if (tu(m.cbNazwa, m.eKNazwa)) {
        if (m.cbRejestracja) {
            zdekodowana(v.trimmed().isEmpty() || !NazwaWgRejestracji ? QString()
                                                                     : NazwaWgRejestracji(v));
        } else if (const int i = znajdzIndeks(v); i >= 0 && m_pojazdy[size_t(i)].SN != 0) {
            zdekodowana(m_pojazdy[size_t(i)].Nazwa);
        }
    } else if (tu(m.cbLitry, m.eKLitry)) {
        const double l = CzytajLiczbe(v);
        const int minimum = LiczbaCalkowita(m.eMinL, 0);
        if (l > 0 && !(minimum > 0 && l < minimum))
            zdekodowana(fakImpTekstLiczby(l));
    } else if (tu(m.cbDoPelna, m.eKDoPelna)) {
        zdekodowana(QString::number(CzyDoPelna(v, m.eFDoPelna)));
    } else if (tu(m.cbPrzebieg, m.eKPrzebieg)) {
        if (const std::int32_t km = velmo::roundHalfEvenToInt(CzytajLiczbe(v)); km > 0)
            zdekodowana(QString::number(km));
    } else if (tu(m.cbAdres, m.eKAdres) || tu(m.cbInfo, m.eKInfo)) {
        zdekodowana(v);
    } else if (tu(m.cbKoszt, m.eKKoszt)) {
        if (const std::int64_t c = CzytajKoszt(v); c > 0 && c <= INT32_MAX)
            zdekodowana(fakImpTekstKosztu(c));
    } else if (tu(m.cbWaluta, m.eKWaluta)) {
        zdekodowana(CzytajWalute(v, m.eFWaluta));
    }
    return k;
}

int TFakturyTankowan_ImportCSVLogika::Importuj(const TMapowanieFakturCSV &m,
                                               TOBXML_FakTank &tabela) const
{
    if (!m.Wymagane())
        return 0;
    std::vector<std::unique_ptr<TRekBXML_FakTank>> przyjete;
    std::unordered_set<FakImpKluczChwili, FakImpHashChwili> chwile;
    const TDateTime teraz = velmo::now();
    constexpr std::int64_t kMinuta = 60'000;
    const FakImpPlan plan(m);
    QHash<QString, std::int32_t> znane;
    const auto pojazd = [this, &m, &znane](const QString &v) {
        if (m.cbRejestracja)
            return snWgRejestracji(v);
        if (const auto f = znane.constFind(v); f != znane.constEnd())
            return f.value();
        const std::int32_t sn = ZnajdzPojazd(v);
        znane.insert(v, sn);
        return sn;
    };
    // every row starts from the same new record
    auto nowy = tabela.NowyRekord();
    nowy->XMODDATA = teraz;
    nowy->S_PAL.clear();
    nowy->S_ADR.clear();
    nowy->S_INF.clear();
    nowy->I_LKM = 0;
    przyjete.reserve(size_t(std::max(0, LiczbaWierszy() - PierwszyWiersz(m))));
    chwile.reserve(przyjete.capacity());
    for (int i = PierwszyWiersz(m); i < LiczbaWierszy(); ++i) {
        auto r = std::make_unique<TRekBXML_FakTank>(*nowy);
        if (!fakImpDekoduj(m_wiersze[size_t(i)], m, plan, false, pojazd, *r))
            continue;
        std::int64_t ms = fakImpMs(r->DATA);
        while (!chwile.insert({r->SN, ms}).second)
            ms += kMinuta;
        if (const std::int64_t przesuniecie = ms - fakImpMs(r->DATA); przesuniecie != 0) {
            r->DATA += double(przesuniecie) / double(velmo::kMsPerDay);
        }
        r->NAZWA = fakImpNazwa(r->SN, r->DATA).left(kDlugoscNazwy);
        przyjete.push_back(std::move(r));
    }
    // the keys of the table compared ignoring case, once for the whole import
    QSet<QString> klucze;
    klucze.reserve(tabela.LiczbaRekordow() + qsizetype(przyjete.size()));
    for (const auto &r : tabela.Rekordy)
        klucze.insert(r->NAZWA.toCaseFolded());
    int dodane = 0;
    for (auto &r : przyjete) {
        QString klucz = r->NAZWA.toCaseFolded();
        if (klucze.contains(klucz))
            continue;
        klucze.insert(std::move(klucz));
        tabela.Dodaj(std::move(r));
        ++dodane;
    }
    if (dodane > 0)
        tabela.Sortuj();
    return dodane;
}

bool TFakturyTankowan_ImportCSVLogika::NazwijPojazd(std::int32_t sn, const QString &tekst)
{
    for (TPojazd &p : m_pojazdy)
        if (p.SN == sn) {
            p.Nazwa = tekst.left(kDlugoscNazwy);
            indeksuj();
            return true;
        }
    return false;
}

namespace {

// The mapping's controls under their keys in the option template, for writing and reading alike.
using FakturyCsvPoleLogiczne = bool TMapowanieFakturCSV::*;
using FakturyCsvPoleTekstowe = QString TMapowanieFakturCSV::*;
const std::pair<const char *, FakturyCsvPoleLogiczne> kFakturyCsvLogiczne[] = {
        {"cbData", &TMapowanieFakturCSV::cbData},
        {"cbCzas", &TMapowanieFakturCSV::cbCzas},
        {"cbNazwa", &TMapowanieFakturCSV::cbNazwa},
        {"cbLitry", &TMapowanieFakturCSV::cbLitry},
        {"cbRejestracja", &TMapowanieFakturCSV::cbRejestracja},
        {"cbPrzebieg", &TMapowanieFakturCSV::cbPrzebieg},
        {"cbAdres", &TMapowanieFakturCSV::cbAdres},
        {"cbInfo", &TMapowanieFakturCSV::cbInfo},
        {"cbDoPelna", &TMapowanieFakturCSV::cbDoPelna},
        {"cbKoszt", &TMapowanieFakturCSV::cbKoszt},
        {"cbWaluta", &TMapowanieFakturCSV::cbWaluta},
};
const std::pair<const char *, FakturyCsvPoleTekstowe> kFakturyCsvTeksty[] = {
        {"eKData", &TMapowanieFakturCSV::eKData},
        {"eKCzas", &TMapowanieFakturCSV::eKCzas},
        {"eKNazwa", &TMapowanieFakturCSV::eKNazwa},
        {"eKLitry", &TMapowanieFakturCSV::eKLitry},
        {"eFData", &TMapowanieFakturCSV::eFData},
        {"eFCzas", &TMapowanieFakturCSV::eFCzas},
        {"eKPrzebieg", &TMapowanieFakturCSV::eKPrzebieg},
        {"eKAdres", &TMapowanieFakturCSV::eKAdres},
        {"eKInfo", &TMapowanieFakturCSV::eKInfo},
        {"eSeparator", &TMapowanieFakturCSV::eSeparator},
        {"eKDoPelna", &TMapowanieFakturCSV::eKDoPelna},
        {"eFDoPelna", &TMapowanieFakturCSV::eFDoPelna},
        {"eKKoszt", &TMapowanieFakturCSV::eKKoszt},
        {"eKWaluta", &TMapowanieFakturCSV::eKWaluta},
        {"eFWaluta", &TMapowanieFakturCSV::eFWaluta},
        {"eMinL", &TMapowanieFakturCSV::eMinL},
        {"eWierszPocz", &TMapowanieFakturCSV::eWierszPocz},
};

} // namespace

void TFakturyTankowan_ImportCSVLogika::ZapiszSzablon(velmo::OptionTemplates &s,
                                                     const TMapowanieFakturCSV &m)
{
    for (const auto &[k, pole] : kFakturyCsvLogiczne)
        s.UstawLogiczna(QString::fromLatin1(k), m.*pole);
    for (const auto &[k, pole] : kFakturyCsvTeksty)
        s.UstawTekst(QString::fromLatin1(k), m.*pole);
}

TMapowanieFakturCSV TFakturyTankowan_ImportCSVLogika::CzytajSzablon(const velmo::OptionTemplates &s)
{
    TMapowanieFakturCSV m;
    for (const auto &[k, pole] : kFakturyCsvLogiczne)
        m.*pole = s.PobierzLogiczna(QString::fromLatin1(k));
    // a key the template lacks gives an empty text, as for every control of the mapping
    for (const auto &[k, pole] : kFakturyCsvTeksty)
        m.*pole = s.PobierzTekst(QString::fromLatin1(k));
    return m;
}
