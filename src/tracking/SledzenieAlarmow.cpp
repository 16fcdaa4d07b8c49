#include "tracking/SledzenieAlarmow.h"

#include "core/Cp1250.h"
#include "core/PoleLE.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"

#include <QFile>

#include <algorithm>

namespace velmo::sledzenie {

QByteArray TRekStanAlarmowPojazdu::Bajty() const
{
    QByteArray b(kRozmiar, '\0');
    auto *d = reinterpret_cast<std::uint8_t *>(b.data());
    le::zapisz<std::int32_t>(d, Id);
    le::zapisz<std::int32_t>(d + 4, Maska);
    le::zapisz<std::int32_t>(d + 8, Ostatnie);
    le::zapisz<std::int32_t>(d + 12, Biezace.load());
    const QByteArray nazwa = toCp1250(Nazwa).left(kNazwa);
    d[16] = std::uint8_t(nazwa.size());
    std::copy(nazwa.begin(), nazwa.end(), b.begin() + 17);
    return b;
}

TSledzenieAlarmowLogika::TSledzenieAlarmowLogika(TUslugi uslugi)
    : m_uslugi(std::move(uslugi))
{
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] { return velmo::now(); };
    if (!m_uslugi.nazwaWejscia)
        m_uslugi.nazwaWejscia = [](std::int32_t, int) { return QString(); };
    if (!m_uslugi.plik)
        m_uslugi.plik = [] { return velmo::programPath(QStringLiteral("alarmspoj.bin")); };
}

void TSledzenieAlarmowLogika::WczytajPojazdy(const std::vector<TPojazd> &pojazdy)
{
    {
        std::lock_guard lock(m_struktura);
        m_rekordy.oproznij();
        for (const TPojazd &p : pojazdy) {
            auto r = std::make_unique<TRekStanAlarmowPojazdu>();
            r->Id = p.Id;
            r->Nazwa = p.Nazwa.left(TRekStanAlarmowPojazdu::kNazwa);
            r->Maska = p.Maska;
            m_rekordy.dodaj(std::move(r));
        }
        m_rekordy.buduj();
    }
    WczytajStan();
}

void TSledzenieAlarmowLogika::WczytajStan()
{
    QFile f(m_uslugi.plik());
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray b = f.readAll();
    std::lock_guard lock(m_struktura);
    for (qsizetype at = 0; at + TRekStanAlarmowPojazdu::kRozmiar <= b.size();
         at += TRekStanAlarmowPojazdu::kRozmiar) {
        const auto *d = reinterpret_cast<const std::uint8_t *>(b.constData() + at);
        // the mask and the name of the file are the base's of that time: only the words count
        if (TRekStanAlarmowPojazdu *r = Robocze::IndeksSzukaj(m_rekordy.indeks(), le::czytaj<std::int32_t>(d))) {
            r->Ostatnie = le::czytaj<std::int32_t>(d + 8);
            r->Biezace.store(le::czytaj<std::int32_t>(d + 12));
        }
    }
}

bool TSledzenieAlarmowLogika::ZapiszStan() const
{
    QByteArray b;
    {
        std::lock_guard lock(m_struktura);
        b.reserve(m_rekordy.liczba() * TRekStanAlarmowPojazdu::kRozmiar);
        for (const auto &r : m_rekordy.lista())
            b += r->Bajty();
    }
    // replaced whole, so that a crash never leaves half a file
    return Robocze::ZapiszPlikCaly(m_uslugi.plik(), b);
}

void TSledzenieAlarmowLogika::NowyStanPojazdu(std::int32_t id, std::int32_t wejscia)
{
    std::lock_guard lock(m_struktura);
    if (TRekStanAlarmowPojazdu *r = Robocze::IndeksSzukaj(m_rekordy.indeks(), id))
        r->Biezace.store(wejscia);
}

void TSledzenieAlarmowLogika::dodajAlarmy(TRekStanAlarmowPojazdu &r, std::vector<TRekAlarmPojazdu> &nowe)
{
    const std::int32_t biezace = r.Biezace.load();
    for (int n = 1; n <= kWejsc; ++n) {
        const std::int32_t bit = std::int32_t(1) << (n - 1);
        if (!(biezace & bit) || (r.Ostatnie & bit) || !(r.Maska & bit))
            continue;
        QString nazwa = m_uslugi.nazwaWejscia(r.Id, n);
        if (nazwa.isEmpty())
            nazwa = QStringLiteral("We") + QString::number(n);
        nowe.push_back({r.Id, m_uslugi.teraz(), false, r.Nazwa,
                        nazwa.left(TRekStanAlarmowPojazdu::kNazwa)});
    }
}

int TSledzenieAlarmowLogika::SprawdzAlarmy()
{
    std::vector<TRekAlarmPojazdu> nowe;
    {
        std::lock_guard lock(m_struktura);
        for (const auto &r : m_rekordy.lista()) {
            const std::int32_t biezace = r->Biezace.load();
            if (biezace == r->Ostatnie)
                continue;
            dodajAlarmy(*r, nowe);
            r->Ostatnie = biezace;
        }
    }
    if (nowe.empty())
        return 0;
    // each line goes to the top as it is found: the later vehicle of the list ends up first
    std::reverse(nowe.begin(), nowe.end());
    m_alarmy.insert(m_alarmy.begin(), nowe.begin(), nowe.end());
    ZapiszStan();
    return int(nowe.size());
}

TSledzenieAlarmowLogika::TTik TSledzenieAlarmowLogika::Tik()
{
    TTik t;
    ++m_licznik;
    if (m_licznik % 5 == 4) {
        t.sprawdzono = true;
        t.dodane = SprawdzAlarmy();
    }
    m_faza = !m_faza;
    const bool niepotwierdzone = MaNiepotwierdzone();
    t.przerysuj = niepotwierdzone;
    t.dzwiek = niepotwierdzone && m_licznik % 6 == 1;
    return t;
}

bool TSledzenieAlarmowLogika::Potwierdz(int i)
{
    if (i < 0 || i >= int(m_alarmy.size()))
        return false;
    m_alarmy[std::size_t(i)].Potwierdzony = true;
    return true;
}

bool TSledzenieAlarmowLogika::MaNiepotwierdzone() const
{
    return std::any_of(m_alarmy.begin(), m_alarmy.end(),
                       [](const TRekAlarmPojazdu &a) { return !a.Potwierdzony; });
}

} // namespace velmo::sledzenie
