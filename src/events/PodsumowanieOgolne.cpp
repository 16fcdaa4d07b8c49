#include "events/PodsumowanieOgolne.h"

#include "core/RoboczeDaty.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

using velmo::le::dodaj16;
using velmo::le::dodaj32;

namespace {

constexpr int kLiczbaTekstow = TRekEV_PodsumowanieOgolne::kKody
                               * TRekEV_PodsumowanieOgolne::kElementy;

int indeksTekstu(int kod, int element)
{
    return (kod - 1) * TRekEV_PodsumowanieOgolne::kElementy + element;
}

} // namespace

QByteArray TRekEV_PodsumowanieOgolne::bajty() const
{
    TRekEV_PodsumowanieOgolne copy;
    copy.m_obraz = m_obraz;
    // a reference is meaningless outside this process: its place is 0 in every file
    copy.wyzerujReferencje();
    return QByteArray(reinterpret_cast<const char *>(copy.m_obraz.data()), qsizetype(kRozmiar));
}

bool TRekEV_PodsumowanieOgolne::ustawBajty(QByteArrayView bytes)
{
    if (bytes.size() < qsizetype(kRozmiar))
        return false;
    std::memcpy(m_obraz.data(), bytes.data(), kRozmiar);
    m_teksty.clear();
    TankowaniaDni.clear();
    // whatever a file or the server holds there, it is no reference of this process
    wyzerujReferencje();
    return true;
}

void TRekEV_PodsumowanieOgolne::wyzerujReferencje()
{
    for (int i = 1; i <= kKody; ++i)
        for (int e = 0; e < kElementy; ++e)
            zapisz<std::int32_t>(offsetElementu(i, e), 0);
    zapisz<std::int32_t>(kOffsetTankowaniaDni, 0);
}

QByteArray TRekEV_PodsumowanieOgolne::tekst(std::size_t offset, int capacity) const
{
    const int n = std::min<int>(m_obraz[offset], capacity);
    return QByteArray(reinterpret_cast<const char *>(m_obraz.data() + offset + 1), n);
}

void TRekEV_PodsumowanieOgolne::ustawTekst(std::size_t offset, int capacity, QByteArrayView text)
{
    const int n = static_cast<int>(std::min<qsizetype>(text.size(), capacity));
    m_obraz[offset] = static_cast<std::uint8_t>(n);
    std::fill_n(m_obraz.begin() + std::ptrdiff_t(offset) + 1, capacity, std::uint8_t(0));
    if (n > 0) // an empty view may carry no pointer at all
        std::memcpy(m_obraz.data() + offset + 1, text.data(), std::size_t(n));
}

TStatystykaWejscia TRekEV_PodsumowanieOgolne::StatystykaWejscia(int k) const
{
    const std::size_t o = kOffsetStatystykiWejsc + kRozmiarStatystyki * std::size_t(k - 1);
    TStatystykaWejscia s;
    s.Wlaczenia = czytaj<std::int32_t>(o);
    s.Wylaczenia = czytaj<std::int16_t>(o + 4);
    s.PrzyrostMotogodzin = czytaj<std::int16_t>(o + 6);
    s.CzasWlaczenia = czytaj<double>(o + 8);
    s.DystansWlaczenia = czytaj<std::int32_t>(o + 16);
    s.PaliwoWlaczenia = czytaj<std::int32_t>(o + 20);
    return s;
}

void TRekEV_PodsumowanieOgolne::UstawStatystykaWejscia(int k, const TStatystykaWejscia &s)
{
    const std::size_t o = kOffsetStatystykiWejsc + kRozmiarStatystyki * std::size_t(k - 1);
    zapisz(o, s.Wlaczenia);
    zapisz(o + 4, s.Wylaczenia);
    zapisz(o + 6, s.PrzyrostMotogodzin);
    zapisz(o + 8, s.CzasWlaczenia);
    zapisz(o + 16, s.DystansWlaczenia);
    zapisz(o + 20, s.PaliwoWlaczenia);
}

Robocze::TRekRQInfo_Interp TRekEV_PodsumowanieOgolne::InterpKodu(int i) const
{
    Robocze::TRekRQInfo_Interp out;
    for (int e = 0; e < kElementy; ++e) {
        out[std::size_t(e)].Rodzaj = czytaj<std::int32_t>(offsetElementu(i, e) + 4);
        if (!m_teksty.empty())
            out[std::size_t(e)].Tekst = m_teksty[std::size_t(indeksTekstu(i, e))];
    }
    return out;
}

void TRekEV_PodsumowanieOgolne::UstawInterpKodu(int i, const Robocze::TRekRQInfo_Interp &elements)
{
    for (int e = 0; e < kElementy; ++e) {
        const Robocze::TRekRQ_Interp_Elt &el = elements[std::size_t(e)];
        zapisz(offsetElementu(i, e) + 4, el.Rodzaj);
        if (m_teksty.empty() && !el.Tekst.isEmpty())
            m_teksty.resize(kLiczbaTekstow);
        if (!m_teksty.empty())
            m_teksty[std::size_t(indeksTekstu(i, e))] = el.Tekst;
    }
}

TKlasaJazd TRekEV_PodsumowanieOgolne::KlasaJazd(int k) const
{
    const std::size_t o = kOffsetKlasyJazd + kRozmiarKlasy * std::size_t(k - 1);
    return {czytaj<std::int16_t>(o), czytaj<std::int32_t>(o + 4), czytaj<std::int32_t>(o + 8)};
}

void TRekEV_PodsumowanieOgolne::UstawKlasaJazd(int k, const TKlasaJazd &c)
{
    const std::size_t o = kOffsetKlasyJazd + kRozmiarKlasy * std::size_t(k - 1);
    zapisz(o, c.Liczba);
    zapisz(o + 4, c.Dystans);
    zapisz(o + 8, c.Czas);
}

TWpisTankowania TRekEV_PodsumowanieOgolne::Tankowanie(int n) const
{
    const std::size_t o = kOffsetListaTankowan + kRozmiarTankowania * std::size_t(n - 1);
    return {czytaj<double>(o), czytaj<std::int32_t>(o + 8), czytaj<std::int16_t>(o + 12)};
}

void TRekEV_PodsumowanieOgolne::UstawTankowanie(int n, const TWpisTankowania &t)
{
    const std::size_t o = kOffsetListaTankowan + kRozmiarTankowania * std::size_t(n - 1);
    zapisz(o, t.Czas);
    zapisz(o + 8, t.Licznik2);
    zapisz(o + 12, t.Litry10);
}

bool TRekEV_PodsumowanieOgolne::operator==(const TRekEV_PodsumowanieOgolne &other) const
{
    if (m_obraz != other.m_obraz)
        return false;
    for (int t = 0; t < kLiczbaTekstow; ++t) {
        const QByteArray a = m_teksty.empty() ? QByteArray() : m_teksty[std::size_t(t)];
        const QByteArray b = other.m_teksty.empty() ? QByteArray() : other.m_teksty[std::size_t(t)];
        if (a != b)
            return false;
    }
    return true;
}

QByteArray TRekSumaDzienna2::bajty() const
{
    QByteArray out(reinterpret_cast<const char *>(naglowek.data()), qsizetype(kRozmiarNaglowka));
    out += Podsumowanie.bajty();
    return out;
}

bool TRekSumaDzienna2::ustawBajty(QByteArrayView bytes)
{
    if (bytes.size() < qsizetype(kRozmiar))
        return false;
    std::memcpy(naglowek.data(), bytes.data(), kRozmiarNaglowka);
    return Podsumowanie.ustawBajty(bytes.sliced(qsizetype(kRozmiarNaglowka)));
}

namespace EVObliczenia {

namespace {

using S = TRekEV_PodsumowanieOgolne;

// The bytes that a reset leaves alone: Pierwszy and every padding byte.
struct ZakresBajtow
{
    std::size_t od, dlugosc;
};
constexpr ZakresBajtow kNietykane[] = {
        {156, 4}, {260, 4}, {1073, 3}, {1084, 4}, {6908, 1}, {6909, 3}, {6961, 3}, {7130, 2}, {7250, 2},
};

void dodajD(S &t, const S &s, double (S::*get)() const, void (S::*set)(double))
{
    (t.*set)((t.*get)() + (s.*get)());
}
void dodajI(S &t, const S &s, std::int32_t (S::*get)() const, void (S::*set)(std::int32_t))
{
    (t.*set)(dodaj32((t.*get)(), (s.*get)()));
}
void dodajH(S &t, const S &s, std::int16_t (S::*get)() const, void (S::*set)(std::int16_t))
{
    (t.*set)(dodaj16((t.*get)(), (s.*get)()));
}
void wiekszyI(S &t, const S &s, std::int32_t (S::*get)() const, void (S::*set)(std::int32_t))
{
    (t.*set)(std::max((t.*get)(), (s.*get)()));
}
// An idle field: -1 means "not computed", so only a computed source counts, and a target that was
// not computed starts from 0.
void dodajJalowy(S &t, const S &s, double (S::*get)() const, void (S::*set)(double))
{
    const double v = (s.*get)();
    if (v <= 0)
        return;
    const double cur = (t.*get)();
    (t.*set)((cur < 0 ? 0 : cur) + v);
}

// The image of a reset record apart from the bytes a reset keeps (those are 0 here).
const S::Obraz &obrazZerowy()
{
    static const S::Obraz image = [] {
        S fresh;
        Robocze::TRekRQInfo_Interp empty;
        Robocze::InterpWyczysc(empty);
        for (int i = 1; i <= S::kKody; ++i)
            fresh.UstawInterpKodu(i, empty);
        fresh.UstawKolorGrupy(16777215);
        fresh.UstawCzasJalowy(-1.0);
        fresh.UstawCzasJazdyBezJalowego(-1.0);
        fresh.UstawPaliwoJalowyLicznik(-1.0);
        fresh.UstawPaliwoBezJalowegoLicznik(-1.0);
        fresh.UstawPaliwoJalowyPoziom(-1.0);
        fresh.UstawPaliwoBezJalowegoPoziom(-1.0);
        return fresh.obraz();
    }();
    return image;
}

// Every place of a record whose bytes a reset keeps apart from the names: Pierwszy and the
// padding, of the record and of its entries; none is longer than 4 bytes.
constexpr auto kMiejscaZachowane = [] {
    constexpr std::size_t n = std::size(kNietykane) + S::kKody + S::kKlasyJazd + S::kTankowania;
    std::array<ZakresBajtow, n> out{};
    std::size_t k = 0;
    for (const ZakresBajtow &z : kNietykane)
        out[k++] = z;
    for (int i = 1; i <= S::kKody; ++i)
        out[k++] = {S::kOffsetKodyZdarzen + S::kRozmiarKodu * std::size_t(i - 1) + 45, 3};
    for (int c = 1; c <= S::kKlasyJazd; ++c)
        out[k++] = {S::kOffsetKlasyJazd + S::kRozmiarKlasy * std::size_t(c - 1) + 2, 2};
    for (int t = 1; t <= S::kTankowania; ++t)
        out[k++] = {S::kOffsetListaTankowan + S::kRozmiarTankowania * std::size_t(t - 1) + 14, 2};
    return out;
}();
static_assert([] {
    for (const ZakresBajtow &z : kMiejscaZachowane)
        if (z.dlugosc > 4 || z.od + 4 > S::kRozmiar)
            return false;
    return true;
}());

std::uint32_t slowo(const std::uint8_t *p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

// Reports reset a summary per day and per row, so the reset is one copy of the reset image with
// the kept bytes and the names put back (in fixed-size pieces), not a record built field by field.
void ZerujPodsumowanie(TRekEV_PodsumowanieOgolne &s)
{
    constexpr std::size_t kNazwa = 1 + S::kNazwaKodu; // length byte and the text
    S::Obraz &img = s.obraz();
    // the kept bytes, each place read as the 4-byte word it begins
    std::array<std::uint32_t, kMiejscaZachowane.size()> kept;
    for (std::size_t k = 0; k < kMiejscaZachowane.size(); ++k)
        kept[k] = slowo(img.data() + kMiejscaZachowane[k].od);
    std::array<std::array<std::uint8_t, kNazwa>, S::kKody> names;
    for (int i = 0; i < S::kKody; ++i)
        std::memcpy(names[std::size_t(i)].data(), img.data() + S::offsetKodu(i + 1) + 4, kNazwa);

    img = obrazZerowy();
    for (std::size_t k = 0; k < kMiejscaZachowane.size(); ++k) {
        const ZakresBajtow &z = kMiejscaZachowane[k];
        // the place's bytes from the old word, the word's other bytes as the copy left them
        const std::uint32_t mask = std::endian::native == std::endian::little
                                           ? std::uint32_t(0xFFFFFFFFull >> (32 - 8 * z.dlugosc))
                                           : std::uint32_t(0xFFFFFFFFull << (32 - 8 * z.dlugosc));
        const std::uint32_t v = (slowo(img.data() + z.od) & ~mask) | (kept[k] & mask);
        std::memcpy(img.data() + z.od, &v, sizeof v);
    }
    for (int i = 0; i < S::kKody; ++i) {
        // the length byte says how much of the text is the name; the rest stays 0
        const std::array<std::uint8_t, kNazwa> &name = names[std::size_t(i)];
        const std::uint8_t n = std::min<std::uint8_t>(name[0], S::kNazwaKodu);
        std::uint8_t *to = img.data() + S::offsetKodu(i + 1) + 4;
        to[0] = n;
        if (n > 0)
            std::memcpy(to + 1, name.data() + 1, n);
    }
    s.wyczyscTeksty();
    s.TankowaniaDni.clear();
}

TRekEV_PodsumowanieOgolne &PodsumowanieGrupy(ListaPodsumowan &list, QByteArrayView name,
                                              std::int32_t textColour, std::int32_t colour)
{
    for (auto &p : list) {
        if (p->NazwaGrupy() != name)
            continue;
        if (textColour != 0)
            p->UstawKolorNapisuGrupy(textColour);
        if (colour != 0)
            p->UstawKolorGrupy(colour);
        return *p;
    }
    auto p = std::make_unique<TRekEV_PodsumowanieOgolne>();
    p->UstawPierwszy(1);
    ZerujPodsumowanie(*p);
    p->UstawNazwaGrupy(name);
    if (textColour != 0)
        p->UstawKolorNapisuGrupy(textColour);
    p->UstawKolorGrupy(colour);
    list.push_back(std::move(p));
    return *list.back();
}

void DodajPodsumowanie(TRekEV_PodsumowanieOgolne &t, const TRekEV_PodsumowanieOgolne &s)
{
    dodajD(t, s, &S::CzasJazdy, &S::UstawCzasJazdy);
    dodajD(t, s, &S::CzasOkresu, &S::UstawCzasOkresu);
    dodajD(t, s, &S::CzasWKraju, &S::UstawCzasWKraju);
    dodajD(t, s, &S::CzasZaGranica, &S::UstawCzasZaGranica);
    dodajD(t, s, &S::CzasPostojuNaZaplonie, &S::UstawCzasPostojuNaZaplonie);
    dodajD(t, s, &S::Tankowania, &S::UstawTankowania);
    dodajD(t, s, &S::Serwer96, &S::UstawSerwer96);
    dodajD(t, s, &S::Ubytki, &S::UstawUbytki);
    dodajD(t, s, &S::ZuzyciePoziom, &S::UstawZuzyciePoziom);
    dodajD(t, s, &S::ZuzyciePoziomSurowe, &S::UstawZuzyciePoziomSurowe);
    dodajD(t, s, &S::ZuzycieLicznik, &S::UstawZuzycieLicznik);

    dodajI(t, s, &S::Dystans, &S::UstawDystans);
    dodajI(t, s, &S::PrzyrostMotogodzin, &S::UstawPrzyrostMotogodzin);
    dodajI(t, s, &S::CzasAlarmowObrotow, &S::UstawCzasAlarmowObrotow);
    for (int b = 0; b < 4; ++b) {
        t.UstawCzasWPrzedziale(b, dodaj32(t.CzasWPrzedziale(b), s.CzasWPrzedziale(b)));
        t.UstawDystansWPrzedziale(b, dodaj32(t.DystansWPrzedziale(b), s.DystansWPrzedziale(b)));
    }
    for (int k = 1; k <= 5; ++k)
        t.UstawCzasWKategorii(k, dodaj32(t.CzasWKategorii(k), s.CzasWKategorii(k)));
    dodajI(t, s, &S::CzasWKategoriiInnej, &S::UstawCzasWKategoriiInnej);
    dodajI(t, s, &S::PedalKrotkoLiczba, &S::UstawPedalKrotkoLiczba);
    dodajI(t, s, &S::PedalDlugoLiczba, &S::UstawPedalDlugoLiczba);
    dodajI(t, s, &S::PedalKrotkoCzas, &S::UstawPedalKrotkoCzas);
    dodajI(t, s, &S::PedalDlugoCzas, &S::UstawPedalDlugoCzas);
    dodajI(t, s, &S::SumaLicznik492, &S::UstawSumaLicznik492);
    dodajI(t, s, &S::SumaLicznik494, &S::UstawSumaLicznik494);
    for (int c = 1; c <= 3; ++c) {
        t.UstawPrzeciazeniaADodatnie(c, dodaj16(t.PrzeciazeniaADodatnie(c), s.PrzeciazeniaADodatnie(c)));
        t.UstawPrzeciazeniaAUjemne(c, dodaj16(t.PrzeciazeniaAUjemne(c), s.PrzeciazeniaAUjemne(c)));
        t.UstawPrzeciazeniaBDodatnie(c, dodaj16(t.PrzeciazeniaBDodatnie(c), s.PrzeciazeniaBDodatnie(c)));
        t.UstawPrzeciazeniaBUjemne(c, dodaj16(t.PrzeciazeniaBUjemne(c), s.PrzeciazeniaBUjemne(c)));
    }
    dodajI(t, s, &S::DystansWKraju, &S::UstawDystansWKraju);
    dodajI(t, s, &S::SumaPrzyrostow, &S::UstawSumaPrzyrostow);
    dodajH(t, s, &S::TankowaniaAdBlue, &S::UstawTankowaniaAdBlue);
    dodajH(t, s, &S::ZuzycieAdBlue, &S::UstawZuzycieAdBlue);
    dodajH(t, s, &S::LiczbaTankowanAdBlue, &S::UstawLiczbaTankowanAdBlue);
    dodajI(t, s, &S::LiczbaTankowan, &S::UstawLiczbaTankowan);
    dodajI(t, s, &S::Serwer148, &S::UstawSerwer148);
    dodajI(t, s, &S::LiczbaUbytkow, &S::UstawLiczbaUbytkow);
    dodajI(t, s, &S::LiczbaAlarmowObrotow, &S::UstawLiczbaAlarmowObrotow);
    dodajI(t, s, &S::LiczbaAlarmowPredkosci, &S::UstawLiczbaAlarmowPredkosci);
    dodajI(t, s, &S::LiczbaB12, &S::UstawLiczbaB12);
    dodajI(t, s, &S::LiczbaSkokowLicznika, &S::UstawLiczbaSkokowLicznika);
    dodajI(t, s, &S::LiczbaSkokowLicznikaPaliwa, &S::UstawLiczbaSkokowLicznikaPaliwa);
    dodajI(t, s, &S::LiczbaJazdNaMagnesie, &S::UstawLiczbaJazdNaMagnesie);
    dodajI(t, s, &S::SumaDystansuNaMagnesie, &S::UstawSumaDystansuNaMagnesie);
    dodajI(t, s, &S::SumaSkokowLicznika, &S::UstawSumaSkokowLicznika);
    dodajI(t, s, &S::SumaSkokowLicznikaPaliwa, &S::UstawSumaSkokowLicznikaPaliwa);
    dodajI(t, s, &S::LiczbaAlarmowTemperatury, &S::UstawLiczbaAlarmowTemperatury);
    for (int k = 1; k <= S::kWejscia; ++k) {
        TStatystykaWejscia a = t.StatystykaWejscia(k);
        const TStatystykaWejscia b = s.StatystykaWejscia(k);
        a.Wlaczenia = dodaj32(a.Wlaczenia, b.Wlaczenia);
        a.Wylaczenia = dodaj16(a.Wylaczenia, b.Wylaczenia);
        a.PrzyrostMotogodzin = dodaj16(a.PrzyrostMotogodzin, b.PrzyrostMotogodzin);
        a.CzasWlaczenia += b.CzasWlaczenia;
        a.DystansWlaczenia = dodaj32(a.DystansWlaczenia, b.DystansWlaczenia);
        a.PaliwoWlaczenia = dodaj32(a.PaliwoWlaczenia, b.PaliwoWlaczenia);
        t.UstawStatystykaWejscia(k, a);
    }
    dodajI(t, s, &S::DystansTempomat, &S::UstawDystansTempomat);
    dodajI(t, s, &S::Serwer6912, &S::UstawSerwer6912);

    // weighted sums; the joiner divides by the weights afterwards
    const std::int64_t minutes = Robocze::RoznicaMinut(s.CzasJazdy());
    t.UstawSredniGPS(static_cast<std::int32_t>(
            static_cast<std::uint32_t>(t.SredniGPS())
            + static_cast<std::uint32_t>(static_cast<std::int64_t>(s.SredniGPS()) * minutes)));
    dodajI(t, s, &S::ProcentDanych, &S::UstawProcentDanych);

    wiekszyI(t, s, &S::MaxPredkoscAlarmu, &S::UstawMaxPredkoscAlarmu);
    wiekszyI(t, s, &S::MaxPredkosc, &S::UstawMaxPredkosc);
    wiekszyI(t, s, &S::MaxObroty, &S::UstawMaxObroty);

    dodajJalowy(t, s, &S::CzasJalowy, &S::UstawCzasJalowy);
    dodajJalowy(t, s, &S::CzasJazdyBezJalowego, &S::UstawCzasJazdyBezJalowego);
    dodajJalowy(t, s, &S::PaliwoJalowyLicznik, &S::UstawPaliwoJalowyLicznik);
    dodajJalowy(t, s, &S::PaliwoBezJalowegoLicznik, &S::UstawPaliwoBezJalowegoLicznik);
    dodajJalowy(t, s, &S::PaliwoJalowyPoziom, &S::UstawPaliwoJalowyPoziom);
    dodajJalowy(t, s, &S::PaliwoBezJalowegoPoziom, &S::UstawPaliwoBezJalowegoPoziom);

    for (int k = 1; k <= S::kKlasyJazd; ++k) {
        TKlasaJazd a = t.KlasaJazd(k);
        const TKlasaJazd b = s.KlasaJazd(k);
        a.Liczba = dodaj16(a.Liczba, b.Liczba);
        a.Dystans = dodaj32(a.Dystans, b.Dystans);
        a.Czas = dodaj32(a.Czas, b.Czas);
        t.UstawKlasaJazd(k, a);
    }
    dodajH(t, s, &S::DlugieJazdyLiczba, &S::UstawDlugieJazdyLiczba);
    dodajI(t, s, &S::DlugieJazdyCzas, &S::UstawDlugieJazdyCzas);
    wiekszyI(t, s, &S::NajdluzszaJazdaDystans, &S::UstawNajdluzszaJazdaDystans);
    wiekszyI(t, s, &S::NajdluzszaJazdaCzas, &S::UstawNajdluzszaJazdaCzas);

    int used = 0;
    while (used < S::kTankowania && t.Tankowanie(used + 1).Czas != 0)
        ++used;
    for (int n = 1; n <= S::kTankowania && used < S::kTankowania; ++n) {
        const TWpisTankowania e = s.Tankowanie(n);
        if (e.Czas != 0)
            t.UstawTankowanie(++used, e);
    }
}

void ZwolnijPodsumowania(ListaPodsumowan &list)
{
    list.clear();
}

void ZwolnijSumyDzienne(std::vector<TRekSumaDzienna2> &list, bool withRefuels)
{
    if (withRefuels)
        for (TRekSumaDzienna2 &s : list)
            s.Podsumowanie.TankowaniaDni.clear();
    list.clear();
}

} // namespace EVObliczenia
