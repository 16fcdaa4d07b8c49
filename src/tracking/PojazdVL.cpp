/*
 * Holds the last state of one vehicle and turns it into the texts a window shows, reaching the
 * rest of the program through the TUslugi callbacks. ZaladujPojazd picks the vehicle and takes its
 * current state, NowyStanPojazdu brings later ones, and both pass through wezStan, which raises
 * NoweDane. Odswiez consumes that flag and builds the full view once per raised flag; otherwise it
 * returns the contact age with the cached status and measurements. One mutex covers these three
 * methods, so a callback they make must not call them again on the same thread.
 */
#include "tracking/PojazdVL.h"

#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEVDane.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace velmo::sledzenie::pvl {

QString OstatniKontakt(TDateTime teraz, TDateTime kontakt)
{
    double s = (teraz - kontakt) * 86400.0;
    // TDateTime counts days, so the difference times 86400 is seconds. A contact time of 0 lands
    // here as a huge span and shows as a full day.
    if (s < 0 || s > 2 * 86400.0)
        s = 86400.0;
    // Fractions of a second are cut off: 125.7 s gives 125 and the text "2:05". Spans between one
    // and two days are held at 86400.
    const auto sekundy = static_cast<std::int64_t>(std::min(86400.0, std::floor(s)));
    return QStringLiteral("%1:%2").arg(sekundy / 60).arg(sekundy % 60, 2, 10, QLatin1Char('0'));
}

QString Siec(std::int32_t kod)
{
    if (kod >= 26001 && kod <= 26003)
        return QStringLiteral("PL");
    return kod != 0 ? QStringLiteral("ZG") : QString();
}

QString WiekElementu(std::int64_t minut)
{
    // The order of the tests sets the form: 1500 gives ">24h", 720 gives "12h", and a negative age
    // is treated as 0 minutes.
    if (minut >= 1440)
        return QStringLiteral(">24h");
    if (minut < 600)
        return QString::fromLatin1(Robocze::MinutyNaDHM(std::max<std::int64_t>(0, minut)));
    return QString::number(minut / 60) + u'h';
}

QString Wspolrzedna(std::int16_t ddmm, std::int16_t ulamek)
{
    // The sign may sit in either part, because a DDMM of 0 cannot carry one: 0 and -5 give
    // "-0.0005". Widening to int first keeps abs valid for -32768.
    const bool ujemna = ddmm < 0 || ulamek < 0;
    return (ujemna ? QStringLiteral("-") : QString()) + QString::number(std::abs(int(ddmm)))
           + u'.' + QStringLiteral("%1").arg(std::abs(int(ulamek)), 4, 10, QLatin1Char('0'));
}

namespace {

// The lowest n bits of v, highest first: 5 with n = 8 gives "00000101".
QString bity(std::int64_t v, int n)
{
    QString t;
    for (int i = n - 1; i >= 0; --i)
        t += (v >> i) & 1 ? u'1' : u'0';
    return t;
}

// Minutes as two-digit hours and minutes: 125 gives "02:05".
QString hhmm(int minuty)
{
    return QStringLiteral("%1:%2").arg(minuty / 60, 2, 10, QLatin1Char('0')).arg(minuty % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

std::vector<std::pair<QString, QString>> Pomiary(std::span<const std::uint8_t> o, std::int32_t sn)
{
    std::vector<std::pair<QString, QString>> w;
    // The first byte is the used length of the area. An empty area or a length of 170 or more
    // yields no rows.
    if (o.empty() || o[0] >= 170)
        return w;
    const std::size_t uzyte = o[0];
    // Reads past the end give 0, so an item cut off by the end of the area still produces a row
    // instead of an out-of-range access.
    const auto bajt = [&](std::size_t i) -> int { return i < o.size() ? o[i] : 0; };
    // Words are little-endian: bytes 0x2C, 0x01 give 300.
    const auto slowo = [&](std::size_t i) { return bajt(i) | (bajt(i + 1) << 8); };
    for (std::size_t p = PomoceEV::kOffsetObszaruDanych; p < uzyte && p < o.size();) {
        const int id = o[p];
        const int rozmiar = PomoceEV::WartoscZTablicyPozycji(id);
        if (rozmiar <= 0)
            break; // an item of unknown size: nothing after it can be found
        const std::int64_t v = PomoceEV::WartoscDanej(o, int(p));
        QString t;
        bool wiersz = true;
        switch (id) {
        // Composite items are taken apart byte by byte from p + 1, the first byte after the id;
        // single-value items use v.
        case 56:
            t = QStringLiteral("Op: %1 sq:%2 Sat:%3 v:%4")
                        .arg(slowo(p + 1)).arg(bajt(p + 3)).arg(bajt(p + 5)).arg(bajt(p + 6));
            break;
        case 1:
        case 5: t = bity(v, 8); break;
        case 2: t = bity(v, 16); break;
        case 3: t = bity(v, 24); break;
        case 4: t = bity(v, 32); break;
        case 9: case 10: case 11: case 12: case 13: case 54: case 55: case 63:
            // The sign handling takes the vehicle's SN, which is why the SN is passed down to this
            // function.
            t = QString::number(PomoceEV::WartoscZeZnakiem(int(v), sn));
            break;
        case 37: t = u"JA" + hhmm(slowo(p + 3)) + u" JB" + hhmm(slowo(p + 5)); break;
        case 67:
        case 68:
            t = u"JC" + hhmm(slowo(p + 1)) + u" SP " + hhmm(slowo(p + 3)) + u" AC " + hhmm(slowo(p + 5));
            break;
        case 69:
            t = QStringLiteral("Przysp:%1 Ham:%2")
                        .arg(bajt(p + 1) / 8.0, 0, 'f', 2).arg(bajt(p + 2) / 8.0, 0, 'f', 2);
            break;
        case 39:
            t = QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(bajt(p + 1)).arg(bajt(p + 2)).arg(bajt(p + 3)).arg(bajt(p + 4)).arg(bajt(p + 5));
            break;
        case 64:
        // Only the low 16 bits count and they are signed: 0xFFFF gives -1.
        case 65: t = QString::number(std::int16_t(std::uint16_t(v))); break;
        // This item gets no row, but the walk below still has to step over it.
        case 8: wiersz = false; break;
        default: t = QString::number(v); break;
        }
        if (wiersz)
            w.emplace_back(PomoceEV::NazwaDanej(id), t);
        // One id byte plus the payload; the size was checked to be positive, so the walk always
        // moves forward.
        p += 1 + std::size_t(rozmiar);
    }
    return w;
}

} // namespace velmo::sledzenie::pvl

using namespace velmo::sledzenie;

TPojazdVLLogika::TPojazdVLLogika(TUslugi uslugi) : m_uslugi(std::move(uslugi))
{
    // The clock needs a default because Odswiez, Pozycje and Teraz call it without a check; the
    // other services are tested before use and may stay empty.
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] { return velmo::now(); };
}

// Falls back to the key itself when there is no text service or it returns an empty text, so a
// label is never blank for a non-empty key.
QString TPojazdVLLogika::tekst(const char *klucz) const
{
    const QString k = QString::fromLatin1(klucz);
    const QString t = m_uslugi.tekst ? m_uslugi.tekst(k) : QString();
    return t.isEmpty() ? k : t;
}

// Takes over a state entry as the current one. It does not lock, so the caller must already hold
// m_blokada.
void TPojazdVLLogika::wezStan(const TStanPojazdu &wpis)
{
    Stan = wpis.Stan;
    BlokDanych = wpis.BlokP7;
    MaBlokDanych = velmo::le::czytaj<std::int32_t>(BlokDanych.data()) == 7;
    // older devices send their measurements packed; the panel reads the decoded block
    if (Stan.WersjaUrz() < 40 || Stan.WersjaUrz() > 160) {
        // The packed bytes are copied out first because the decoder is handed Stan itself, the
        // record they come from. The array is zero-filled before the copy.
        std::array<std::uint8_t, TRekZdarzenieStare::kRozmiarAnalogiSpakowane> p{};
        const auto z = Stan.AnalogiSpakowane();
        std::copy(z.begin(), z.end(), p.begin());
        PomoceEV::DekodujAnalogi(std::span<const std::uint8_t, 14>(p), Stan);
    }
    // The list is rebuilt for each state. Without the clear, items of the previous state,
    // including those Odswiez adds for virtual inputs, would remain.
    ElementyKomunikatora.clear();
    if (m_uslugi.komunikaty)
        m_uslugi.komunikaty(wpis, ElementyKomunikatora);
    // The receive time is preferred; the state's own time serves when no receive time is set.
    CzasKontaktu = wpis.Stan.CzasOdbioru() > 0 ? wpis.Stan.CzasOdbioru() : wpis.Stan.Czas();
    NoweDane = true;
}

// Selects the vehicle and fills the window from the base and the relay's current entry. Services
// are called with the lock held, so a new state arriving on another thread waits until the
// selection is complete.
void TPojazdVLLogika::ZaladujPojazd(std::int32_t id)
{
    std::lock_guard<std::mutex> l(m_blokada);
    IdPojazdu = id;
    const std::optional<TDaneBazy> b = m_uslugi.pojazdBazy ? m_uslugi.pojazdBazy(id) : std::nullopt;
    if (!b) {
        Baza = {};
        SNPojazdu = 0;
        return;
    }
    Baza = *b;
    Baza.Nazwa = Baza.Nazwa.left(40);
    SNPojazdu = b->SN;
    if (m_uslugi.stanPojazdu)
        if (const std::optional<TStanPojazdu> w = m_uslugi.stanPojazdu(id))
            wezStan(*w);
    if (m_uslugi.wlaczOdpytywanie)
        m_uslugi.wlaczOdpytywanie(id);
    // Set even when the relay had no entry, so that the next Odswiez builds a full view for the
    // newly chosen vehicle.
    NoweDane = true;
    KorektaLicznika = m_uslugi.korektaLicznika ? m_uslugi.korektaLicznika(id) : 0;
}

void TPojazdVLLogika::NowyStanPojazdu(std::int32_t id, const TStanPojazdu &wpis)
{
    std::lock_guard<std::mutex> l(m_blokada);
    if (!Pokazane || id != IdPojazdu)
        return;
    wezStan(wpis);
    // one alarm sound per episode: a state without any alarm item ends it
    const bool alarm = std::any_of(ElementyKomunikatora.begin(), ElementyKomunikatora.end(),
                                   [](const TRekKomunikatDoWyswietlenia &e) { return (e.AB & 8) != 0; });
    // The sound is requested only on the change from no alarm to alarm: states with alarm, alarm,
    // none, alarm ring at the first and the fourth.
    if (alarm && !m_alarm && m_uslugi.dzwiek)
        for (int i = 0; i < 3; ++i)
            m_uslugi.dzwiek(QStringLiteral("alarm.wav"));
    m_alarm = alarm;
}

TPojazdVLLogika::TWidok TPojazdVLLogika::Odswiez()
{
    std::lock_guard<std::mutex> l(m_blokada);
    TWidok w;
    const TDateTime teraz = m_uslugi.teraz();
    if (IdPojazdu >= 0)
        w.OstatniKontakt = pvl::OstatniKontakt(teraz, CzasKontaktu);
    // Flips on every refresh, with or without new data, which gives the caller a steady blink
    // phase.
    FazaMigania = !FazaMigania;
    // Without a new state the remaining fields of the view stay at their defaults, so the caller
    // must look at Nowe before showing them.
    if (!NoweDane) {
        w.Pomiary = m_pomiary;
        w.Status = m_status;
        w.KolorStatusu = m_kolorStatusu;
        return w;
    }
    NoweDane = false;
    w.Nowe = true;
    // Runs once per raised flag, after wezStan has rebuilt the list. Calling it on every refresh
    // could add the same items repeatedly.
    if (m_uslugi.wejsciaWirtualne)
        m_uslugi.wejsciaWirtualne(SNPojazdu, std::uint32_t(Stan.Wejscia()), ElementyKomunikatora);
    m_pomiary.clear();
    if (MaBlokDanych)
        m_pomiary = pvl::Pomiary(PomoceEV::ObszarDanych(BlokDanych), SNPojazdu);
    w.Pomiary = m_pomiary;
    const std::int32_t przerwa = m_uslugi.przerwaSMS ? m_uslugi.przerwaSMS() : 0;
    // With a limit of 30, a contact 31 minutes old turns states 1 and 2 into "SMS". A limit below
    // 1 switches the test off.
    const bool przerwaSMS = przerwa >= 1 && (teraz - CzasKontaktu) * 1440.0 > przerwa;
    switch (Stan.Stan2()) {
    case 1:
    case 2:
        if (przerwaSMS) {
            m_status = QStringLiteral("SMS");
            m_kolorStatusu = 0;
        } else {
            m_status = tekst(Stan.Stan2() == 1 ? "StanAktywny" : "StanCzuwania");
            m_kolorStatusu = Stan.Stan2();
        }
        break;
    case 3: m_status = QStringLiteral("SMS"); m_kolorStatusu = 0; break;
    // State 4 keeps the status text and colour of the state before it, which is why both are
    // members and not locals.
    case 4: break;
    default: m_status = QStringLiteral("???"); m_kolorStatusu = 0; break;
    }
    w.Status = m_status;
    w.KolorStatusu = m_kolorStatusu;
    if (m_uslugi.kierowca)
        w.Kierowca = m_uslugi.kierowca(IdPojazdu, Stan.DS1());
    if (m_uslugi.obszar)
        w.Obszar = m_uslugi.obszar(Stan);
    if (MaBlokDanych && m_uslugi.naczepaKomponent)
        std::tie(w.Naczepa, w.Komponent) = m_uslugi.naczepaKomponent(BlokDanych);
    w.Szerokosc = pvl::Wspolrzedna(Stan.SzerokoscDDMM(), Stan.SzerokoscUlamek());
    w.Dlugosc = pvl::Wspolrzedna(Stan.DlugoscDDMM(), Stan.DlugoscUlamek());
    w.Licznik = Stan.LL();
    // The correction is a signed offset on the total counter: a counter of 100350 with a
    // correction of -100000 shows 350.
    w.LicznikDzienny = Stan.LL() + KorektaLicznika;
    w.Siec = pvl::Siec(Stan.OP());
    w.Operator = QString::number(Stan.OP());
    const QDateTime k = velmo::toQDateTime(CzasKontaktu);
    w.Data = k.toString(QStringLiteral("yy-MM-dd"));
    w.Czas = k.toString(QStringLiteral("HH:mm:ss"));
    w.GpsOk = Stan.PozycjaPoprawna();
    w.GpsTekst = tekst(w.GpsOk ? "GpsOk" : "GpsBad");
    return w;
}

void TPojazdVLLogika::PozycjaSMS()
{
    if (IdPojazdu >= 0 && m_uslugi.wyslijSMSZgloszenia)
        m_uslugi.wyslijSMSZgloszenia(IdPojazdu);
}

void TPojazdVLLogika::Pozycje()
{
    if (IdPojazdu < 0)
        return;
    const double sekundy = (m_uslugi.teraz() - CzasKontaktu) * 86400.0;
    // Positions are requested only after more than 300 seconds of silence or in state 3. Otherwise
    // the user gets a message and nothing is sent.
    if (sekundy > 300.0 || Stan.Stan2() == 3) {
        if (m_uslugi.wyslijWielePozycji)
            m_uslugi.wyslijWielePozycji(IdPojazdu);
    } else if (m_uslugi.komunikat) {
        m_uslugi.komunikat(tekst("kom1"), QStringLiteral("Warning"));
    }
}

void TPojazdVLLogika::Aktywuj()
{
    // the answer of the wake-up is not shown
    if (IdPojazdu >= 0 && m_uslugi.wybudzenie)
        m_uslugi.wybudzenie(SNPojazdu);
}

void TPojazdVLLogika::KorektaLicznikaKm()
{
    if (IdPojazdu < 0 || !m_uslugi.podajTekst || !m_uslugi.korektaLKM)
        return;
    const std::optional<QString> t = m_uslugi.podajTekst(
            QStringLiteral("Podaj oczekiwaną wartość licznika kilometrów"), 40, false);
    if (!t)
        return;
    bool ok = false;
    const qlonglong v = t->trimmed().toLongLong(&ok);
    // Text that is not a whole number, and 0 itself, end the command without a message; blanks
    // around the number are accepted.
    if (!ok || v == 0)
        return;
    const int s = m_uslugi.korektaLKM(SNPojazdu, v);
    if (!m_uslugi.komunikat)
        return;
    // 200 is the success status; any other value is shown to the user as a number.
    if (s == 200)
        m_uslugi.komunikat(QStringLiteral("Korekta została wykonana.\nKorekta zacznie obowiązywać za kilka minut"),
                           QStringLiteral("Operacja wykonana"));
    else
        m_uslugi.komunikat(QStringLiteral("Wystąpił problem: %1").arg(s), QStringLiteral("Uwaga"));
}

void TPojazdVLLogika::KasujLicznikDzienny(std::int32_t pokazany)
{
    if (IdPojazdu < 0)
        return;
    // Subtracting the shown value brings the daily counter to zero: with 350 shown and a
    // correction of -100000, the new one is -100350. The total counter is untouched.
    KorektaLicznika -= pokazany;
    if (m_uslugi.ustawKorekteLicznika)
        m_uslugi.ustawKorekteLicznika(IdPojazdu, KorektaLicznika);
}

void TPojazdVLLogika::Naczepa(bool wlacz)
{
    if (IdPojazdu < 0 || !m_uslugi.naczepa)
        return;
    const QString kod = m_uslugi.kodSerwisowy ? m_uslugi.kodSerwisowy() : QString();
    // without a configured code the switch stays shut: there is no built-in one
    if (kod.isEmpty()) {
        if (m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Kod serwisowy nie jest ustawiony w opcjach programu."),
                               QStringLiteral("Uwaga"));
        return;
    }
    // A missing question service counts as a cancelled dialog, so nothing is sent. The typed text
    // is compared as it is, without trimming.
    const std::optional<QString> t
        = m_uslugi.podajTekst ? m_uslugi.podajTekst(QStringLiteral("Potwierdź kod"), 4, true) : std::nullopt;
    if (!t || *t != kod)
        return;
    const int s = m_uslugi.naczepa(SNPojazdu, wlacz);
    if (!m_uslugi.komunikat)
        return;
    if (s == 200)
        m_uslugi.komunikat(QStringLiteral("Operacja wykonana"), QStringLiteral("OK"));
    else
        m_uslugi.komunikat(QStringLiteral("Kod błędu: %1").arg(s), QStringLiteral("Błąd"));
}
