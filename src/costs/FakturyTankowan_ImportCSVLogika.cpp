#include "costs/FakturyTankowan_ImportCSVLogika.h"

#include "core/Numbers.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "server/ZrodloPojazdow.h"
#include "shell/SzablonyOpcji.h"

#include <QSet>

#include <algorithm>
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

// The "*" and padding steps shared by the date and the time: the pattern without its "*", the
// value cut to the pattern's length from its end when the pattern began with "*", then padded
// with "0" on the left to the pattern's length.
void fakImpPrzygotuj(QString &v, QString &p)
{
    if (p.startsWith(u'*')) {
        p.remove(0, 1);
        if (v.size() > p.size())
            v = v.right(p.size());
    }
    if (v.size() < p.size())
        v = QString(p.size() - v.size(), u'0') + v;
}

// The number in `n` characters of the value at the place where `klucz` stands in the pattern;
// 0 when the pattern has no such part or the characters do not read.
int fakImpCzesc(const QString &v, const QString &p, const QString &klucz, int n)
{
    const qsizetype pos = p.indexOf(klucz, 0, Qt::CaseSensitive);
    if (pos < 0)
        return 0;
    return velmo::strToIntDef(QStringView(v).mid(pos, n), 0);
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
    QString v = wartosc, p = wzor;
    fakImpPrzygotuj(v, p);
    int rok = 0;
    if (p.contains(QStringLiteral("rrrr"))) {
        rok = fakImpCzesc(v, p, QStringLiteral("rrrr"), 4);
    } else {
        const qsizetype pos = p.indexOf(QStringLiteral("rr"));
        if (pos >= 0)
            rok = velmo::strToIntDef(QString(QStringLiteral("20") + v.mid(pos, 2)), 0);
    }
    const int miesiac = fakImpCzesc(v, p, QStringLiteral("mm"), 2);
    const int dzien = fakImpCzesc(v, p, QStringLiteral("dd"), 2);
    TDateTime d = 0;
    if (!velmo::tryEncodeDate(rok, miesiac, dzien, d))
        return 0;
    return d;
}

TDateTime TFakturyTankowan_ImportCSVLogika::CzytajCzas(const QString &wartosc, const QString &wzor)
{
    QString v = wartosc, p = wzor;
    fakImpPrzygotuj(v, p);
    const int h = fakImpCzesc(v, p, QStringLiteral("hh"), 2);
    const int m = fakImpCzesc(v, p, QStringLiteral("mm"), 2);
    const int s = fakImpCzesc(v, p, QStringLiteral("ss"), 2);
    TDateTime t = 0;
    if (!velmo::tryEncodeTime(h, m, s, 0, t))
        return 0;
    return t; // midnight is 0 as well, and fails the field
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
    QByteArray t;
    t.reserve(v.size());
    for (QChar c : v)
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'.')
            t.append(char(c.unicode()));
    return Robocze::TekstNaLiczbeDef(t, 0);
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
    const auto pole = [&pola](const QString &kolumna, QString &out) {
        const int k = Kolumna(kolumna);
        if (k < 0 || k >= pola.size())
            return false;
        out = pola[k];
        return true;
    };
    QString v;
    TDateTime data = 0;
    if (m.cbData) {
        if (!pole(m.eKData, v) || (data = CzytajDate(v, m.eFData)) == 0)
            return false;
    }
    if (m.cbCzas) {
        TDateTime czas = 0;
        if (!pole(m.eKCzas, v) || (czas = CzytajCzas(v, m.eFCzas)) == 0)
            return false;
        data += czas;
    }
    r.DATA = data;
    if (m.cbNazwa) {
        if (!pole(m.eKNazwa, v))
            return false;
        r.SN = m.cbRejestracja ? snWgRejestracji(v) : ZnajdzPojazd(v);
        if (r.SN == 0)
            return false;
    }
    if (m.cbLitry) {
        if (!pole(m.eKLitry, v))
            return false;
        const int minimum = LiczbaCalkowita(m.eMinL, 0);
        double litry = CzytajLiczbe(v);
        // the counts compare the litres rounded to whole ones, the import as they stand
        if (liczenie)
            litry = velmo::roundHalfEven(litry);
        if (!(litry > 0) || (minimum > 0 && litry < minimum))
            return false;
        TOBXML_FakTank::UstawLitry(r, CzytajLiczbe(v));
    }
    if (m.cbDoPelna) {
        if (!pole(m.eKDoPelna, v))
            return false;
        r.I_TKP = std::uint8_t(CzyDoPelna(v, m.eFDoPelna));
    }
    if (m.cbPrzebieg) {
        if (!pole(m.eKPrzebieg, v))
            return false;
        r.I_LKM = velmo::roundHalfEvenToInt(CzytajLiczbe(v));
        if (r.I_LKM <= 0)
            return false;
    }
    if (m.cbAdres) {
        if (!pole(m.eKAdres, v))
            return false;
        r.S_ADR = v.left(TOBXML_FakTank::kTekst);
    }
    if (m.cbInfo) {
        if (!pole(m.eKInfo, v))
            return false;
        r.S_INF = v.left(TOBXML_FakTank::kTekst);
    }
    if (m.cbKoszt) {
        if (!pole(m.eKKoszt, v))
            return false;
        const std::int64_t koszt = CzytajKoszt(v);
        if (koszt <= 0 || koszt > INT32_MAX)
            return false;
        r.I_KST = std::int32_t(koszt);
    }
    if (liczenie)
        return true;
    if (m.cbWaluta) {
        if (!pole(m.eKWaluta, v))
            return false;
        r.S_WAL = CzytajWalute(v, m.eFWaluta).left(TOBXML_FakTank::kKod);
    } else {
        r.S_WAL = m.eFWaluta.left(TOBXML_FakTank::kKod);
    }
    return true;
}

std::pair<int, int>
TFakturyTankowan_ImportCSVLogika::PoliczZdekodowane(const TMapowanieFakturCSV &m) const
{
    if (!m.Wymagane())
        return {0, LiczbaWierszy()};
    int dobre = 0, zle = 0;
    TRekBXML_FakTank r;
    for (int i = PierwszyWiersz(m); i < LiczbaWierszy(); ++i) {
        r = TRekBXML_FakTank{};
        if (dekoduj(m_wiersze[size_t(i)], m, true, r))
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
    for (int i = PierwszyWiersz(m); i < LiczbaWierszy(); ++i) {
        auto r = tabela.NowyRekord();
        r->XMODDATA = teraz;
        r->S_PAL.clear();
        r->S_ADR.clear();
        r->S_INF.clear();
        r->I_LKM = 0;
        if (!dekoduj(m_wiersze[size_t(i)], m, false, *r))
            continue;
        std::int64_t ms = fakImpMs(r->DATA);
        while (!chwile.insert({r->SN, ms}).second)
            ms += kMinuta;
        if (const std::int64_t przesuniecie = ms - fakImpMs(r->DATA); przesuniecie != 0) {
            r->DATA += double(przesuniecie) / double(velmo::kMsPerDay);
        }
        r->NAZWA = TOBXML_FakTank::NazwaFaktury(r->SN, r->DATA).left(kDlugoscNazwy);
        przyjete.push_back(std::move(r));
    }
    // the keys of the table compared ignoring case, once for the whole import
    QSet<QString> klucze;
    klucze.reserve(tabela.LiczbaRekordow() + qsizetype(przyjete.size()));
    for (const auto &r : tabela.Rekordy)
        klucze.insert(r->NAZWA.toCaseFolded());
    int dodane = 0;
    for (auto &r : przyjete) {
        if (klucze.contains(r->NAZWA.toCaseFolded()))
            continue;
        klucze.insert(r->NAZWA.toCaseFolded());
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
