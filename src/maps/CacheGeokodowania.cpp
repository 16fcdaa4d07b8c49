#include "maps/CacheGeokodowania.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

TOCacheGeokodowania *OCacheGeokodowania = nullptr;

namespace {

constexpr int kPola = 11;

// The 1/10000-degree magnitude of an angle as the degree-and-minute text conversion gives it,
// computed without the text (a lookup asks it twice).
std::int32_t stopnieNa10000(double stopnie)
{
    if (!std::isfinite(stopnie) || std::fabs(stopnie) >= 1000)
        return Robocze::StopnieNa10000(stopnie);
    const auto total = static_cast<std::int64_t>(std::floor((std::fabs(stopnie) + 1e-9) * 600000.0));
    const std::int64_t ddmm = total / 600000 * 100 + total % 600000 / 10000;
    const int d = static_cast<int>(ddmm % 10300);
    const double minuty = d % 100 + static_cast<double>(total % 10000) / 10000.0;
    const double czesc = std::min(std::floor(minuty / 60.0 * 10000.0 + 0.5), 10000.0);
    return d / 100 * 10000 + static_cast<int>(czesc);
}

// A text field: Windows-1250, cut to its capacity; a "^" or a line break inside it would shift
// the fields of its line or split it, so each is written as a blank.
void dopiszPole(QByteArray &linia, const QString &tekst, int pojemnosc)
{
    QByteArray b = velmo::toCp1250(tekst);
    b.truncate(pojemnosc);
    for (char &c : b)
        if (c == '^' || c == '\r' || c == '\n')
            c = ' ';
    linia += b;
    linia += '^';
}

// A key field: plain digits (with a "-") read directly, anything else by the general reader;
// 0 when it is no number.
std::int32_t liczbaPola(QByteArrayView pole)
{
    const bool minus = !pole.isEmpty() && pole.front() == '-';
    const QByteArrayView cyfry = minus ? pole.sliced(1) : pole;
    if (cyfry.isEmpty() || cyfry.size() > 9)
        return velmo::strToIntDef(pole, 0);
    std::int32_t v = 0;
    for (const char c : cyfry) {
        if (c < '0' || c > '9')
            return velmo::strToIntDef(pole, 0);
        v = v * 10 + (c - '0');
    }
    return minus ? -v : v;
}

QString tekstPola(QByteArrayView pole, int pojemnosc)
{
    return velmo::cp1250::toUnicode(pole.constData(), std::min<qsizetype>(pole.size(), pojemnosc));
}

} // namespace

TOCacheGeokodowania::TOCacheGeokodowania(QObject *parent, QString plik)
    : QObject(parent)
    , m_plik(plik.isEmpty() ? velmo::programPath(QStringLiteral("cachegeo1.txt")) : std::move(plik))
{
    setObjectName(QStringLiteral("OCacheGeokodowania"));
    if (!OCacheGeokodowania)
        OCacheGeokodowania = this;
}

TOCacheGeokodowania::~TOCacheGeokodowania()
{
    if (m_zmieniony)
        Zapisz();
    if (OCacheGeokodowania == this)
        OCacheGeokodowania = nullptr;
}

void TOCacheGeokodowania::UstawZegar(std::function<TDateTime()> teraz,
                                     std::function<std::int64_t()> licznikMs)
{
    m_teraz = std::move(teraz);
    m_licznikMs = std::move(licznikMs);
    m_ostatnieCzyszczenie = this->licznikMs();
}

TDateTime TOCacheGeokodowania::teraz() const
{
    return m_teraz ? m_teraz() : velmo::now();
}

std::int64_t TOCacheGeokodowania::licznikMs() const
{
    if (m_licznikMs)
        return m_licznikMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

std::int32_t TOCacheGeokodowania::Klucz1(double dlugosc)
{
    return stopnieNa10000(dlugosc);
}

std::int32_t TOCacheGeokodowania::Klucz2(double szerokosc)
{
    const std::int32_t k = stopnieNa10000(szerokosc);
    return szerokosc < 0 ? -k : k;
}

void TOCacheGeokodowania::budujIndeks()
{
    m_kolejnosc.resize(m_wpisy.size());
    std::iota(m_kolejnosc.begin(), m_kolejnosc.end(), 0u);
    const auto przed = [this](std::uint32_t a, std::uint32_t b) { return m_wpisy[a].k1 < m_wpisy[b].k1; };
    // a file read back is in this order already
    if (!std::is_sorted(m_kolejnosc.begin(), m_kolejnosc.end(), przed))
        std::stable_sort(m_kolejnosc.begin(), m_kolejnosc.end(), przed);
    m_indeks.clear();
    m_indeks.reserve(m_wpisy.size());
    for (const std::uint32_t i : m_kolejnosc)
        m_indeks.emplace(klucz(m_wpisy[i].k1, m_wpisy[i].k2), i);
}

void TOCacheGeokodowania::czyscStare()
{
    const TDateTime granica = teraz() - kDniWaznosci;
    const auto koniec = std::remove_if(m_wpisy.begin(), m_wpisy.end(),
                                       [granica](const Wpis &w) { return w.czas < granica; });
    if (koniec == m_wpisy.end())
        return;
    m_wpisy.erase(koniec, m_wpisy.end());
    budujIndeks();
}

bool TOCacheGeokodowania::Szukaj(TRekAdresPozycji &adres, double szerokosc, double dlugosc)
{
    const std::int64_t tick = licznikMs();
    // a counter that went back (wrapped) purges too
    if (tick - m_ostatnieCzyszczenie > kOdstepCzyszczeniaMs || tick < m_ostatnieCzyszczenie) {
        czyscStare();
        m_ostatnieCzyszczenie = tick;
    }
    const auto it = m_indeks.find(klucz(Klucz1(dlugosc), Klucz2(szerokosc)));
    if (it == m_indeks.end())
        return false;
    adres = adresWpisu(m_wpisy[it->second]);
    return true;
}

void TOCacheGeokodowania::Dodaj(const TRekAdresPozycji &adres, double szerokosc, double dlugosc)
{
    TRekAdresPozycji znaleziony;
    if (Szukaj(znaleziony, szerokosc, dlugosc))
        return;
    const std::int32_t k1 = Klucz1(dlugosc), k2 = Klucz2(szerokosc);
    const std::uint64_t k = klucz(k1, k2);
    if (m_indeksOczekujacych.count(k))
        return;
    Wpis w;
    w.k1 = k1;
    w.k2 = k2;
    w.czas = teraz();
    if (adres.Kraj.isEmpty() && adres.Miasto.isEmpty() && adres.Ulica.isEmpty())
        w.czas -= kWiekPustejOdpowiedzi;
    w.adres = std::make_unique<TRekAdresPozycji>(adres);
    m_indeksOczekujacych.emplace(k, m_oczekujace.size());
    m_oczekujace.push_back(std::move(w));
}

void TOCacheGeokodowania::Zatwierdz(bool zapiszTeraz)
{
    if (m_oczekujace.empty())
        return;
    m_wpisy.insert(m_wpisy.end(), std::make_move_iterator(m_oczekujace.begin()),
                   std::make_move_iterator(m_oczekujace.end()));
    m_oczekujace.clear();
    m_indeksOczekujacych.clear();
    budujIndeks();
    m_zmieniony = true;
    if (zapiszTeraz)
        Zapisz();
}

const TRekAdresPozycji &TOCacheGeokodowania::adresWpisu(Wpis &w)
{
    if (!w.adres) {
        using A = TRekAdresPozycji;
        static constexpr int kPojemnosci[kPola - 3] = {A::kKraj,   A::kWojewodztwo, A::kPowiat,
                                                       A::kMiasto, A::kKodPocztowy, A::kUlica,
                                                       A::kNumerDomu, A::kPelnyAdres};
        auto a = std::make_unique<TRekAdresPozycji>();
        QString *teksty[kPola - 3] = {&a->Kraj,        &a->Wojewodztwo, &a->Powiat,
                                      &a->Miasto,      &a->KodPocztowy, &a->Ulica,
                                      &a->NumerDomu,   &a->PelnyAdres};
        const QByteArrayView pola(m_surowe.constData() + w.surowyOd, w.surowyDl);
        qsizetype p = 0;
        for (int i = 0; i < kPola - 3; ++i) {
            const qsizetype d = pola.indexOf('^', p);
            *teksty[i] = tekstPola(pola.sliced(p, d - p), kPojemnosci[i]);
            p = d + 1;
        }
        w.adres = std::move(a);
    }
    return *w.adres;
}

void TOCacheGeokodowania::Wczytaj()
{
    m_wpisy.clear();
    m_surowe.clear();
    QFile f(m_plik);
    if (f.open(QIODevice::ReadOnly)) {
        m_surowe = f.readAll();
        const QByteArray &dane = m_surowe;
        const TDateTime granica = teraz() - kDniWaznosci;
        m_wpisy.reserve(static_cast<std::size_t>(dane.size() / 64));
        QByteArrayView ostatniDzien;
        TDateTime czasDnia = 0;
        qsizetype poczatek = 0;
        while (poczatek < dane.size()) {
            qsizetype koniec = dane.indexOf('\n', poczatek);
            if (koniec < 0)
                koniec = dane.size();
            const qsizetype od = poczatek;
            QByteArrayView linia(dane.constData() + poczatek, koniec - poczatek);
            poczatek = koniec + 1;
            if (linia.endsWith('\r'))
                linia.chop(1);
            // the three leading fields, then the eight texts, each ended by its "^"
            std::array<qsizetype, kPola> konce{};
            qsizetype p = 0;
            int n = 0;
            for (; n < kPola; ++n) {
                const qsizetype d = linia.indexOf('^', p);
                if (d < 0)
                    break;
                konce[std::size_t(n)] = d;
                p = d + 1;
            }
            if (n < kPola)
                continue; // a field or its "^" is missing
            Wpis w;
            w.k1 = liczbaPola(linia.first(konce[0]));
            w.k2 = liczbaPola(linia.sliced(konce[0] + 1, konce[1] - konce[0] - 1));
            if (w.k1 == 0 || w.k2 == 0)
                continue;
            // the lines of one day follow each other: its text is read once
            const QByteArrayView dzien = linia.sliced(konce[1] + 1, konce[2] - konce[1] - 1);
            if (dzien != ostatniDzien) {
                ostatniDzien = dzien;
                czasDnia = Robocze::TekstRRMMDDNaDate(dzien);
            }
            w.czas = czasDnia;
            if (w.czas == 0 || w.czas < granica)
                continue;
            w.surowyOd = od + konce[2] + 1;
            w.surowyDl = konce[kPola - 1] - konce[2];
            m_wpisy.push_back(std::move(w));
        }
    }
    budujIndeks();
    m_zmieniony = false;
    m_ostatnieCzyszczenie = licznikMs();
}

bool TOCacheGeokodowania::Zapisz()
{
    const TDateTime granica = teraz() - kDniWaznosci;
    QByteArray tekst;
    tekst.reserve(static_cast<qsizetype>(m_wpisy.size()) * 120);
    using A = TRekAdresPozycji;
    for (const std::uint32_t i : m_kolejnosc) {
        Wpis &w = m_wpisy[i];
        if (w.czas < granica)
            continue;
        const TRekAdresPozycji &a = adresWpisu(w);
        velmo::appendInt(tekst, w.k1);
        tekst += '^';
        velmo::appendInt(tekst, w.k2);
        tekst += '^';
        tekst += Robocze::DataTekstRRMMDD(w.czas);
        tekst += '^';
        dopiszPole(tekst, a.Kraj, A::kKraj);
        dopiszPole(tekst, a.Wojewodztwo, A::kWojewodztwo);
        dopiszPole(tekst, a.Powiat, A::kPowiat);
        dopiszPole(tekst, a.Miasto, A::kMiasto);
        dopiszPole(tekst, a.KodPocztowy, A::kKodPocztowy);
        dopiszPole(tekst, a.Ulica, A::kUlica);
        dopiszPole(tekst, a.NumerDomu, A::kNumerDomu);
        dopiszPole(tekst, a.PelnyAdres, A::kPelnyAdres);
        tekst += "\r\n";
    }
    QSaveFile f(m_plik);
    if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size() || !velmo::zatwierdzPlik(f)) {
        TraceBledow(QStringLiteral("Nie można zapisać pliku %1").arg(m_plik));
        return false;
    }
    m_zmieniony = false;
    return true;
}
