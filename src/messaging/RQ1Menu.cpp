#include "messaging/RQ1Menu.h"

#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/RoboczePliki.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <bitset>

namespace RQ1Menu {

namespace {

// Numbers of the file: decimal, 0 when unreadable.
std::int32_t liczba(QByteArrayView t)
{
    return velmo::strToIntDef(t, 0);
}

char mala(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char duza(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

QString NazwaTypu(std::uint8_t typ)
{
    switch (Rodzaj(typ)) {
    case kOpis:
        return QStringLiteral("Opis");
    case kSubMen:
        return QStringLiteral("SubMen");
    case kStan:
        return QStringLiteral("Stan");
    case kLiczba:
        return QStringLiteral("Liczba");
    case kText:
        return QStringLiteral("Text");
    default:
        return {};
    }
}

QString OpisTypu(int rodzaj)
{
    switch (rodzaj) {
    case kOpis:
        return QStringLiteral("Wiersz opisowy  (etykieta)");
    case kSubMen:
        return QStringLiteral("Skok do innego wiersza");
    case kStan:
        return QStringLiteral("Przypisanie stanu");
    case kLiczba:
        return QStringLiteral("Wprowadzenie liczby");
    case kText:
        return QStringLiteral("Wprowadzenie tekstu");
    default:
        return {};
    }
}

const std::vector<QString> &EkranySpecjalne()
{
    static const std::vector<QString> ekrany{
            QStringLiteral("65500 - RQ1Menu"), QStringLiteral("65501 - RQ1Zlecenie"),
            QStringLiteral("65502 - Komunikat"), QStringLiteral("65535 - Menu sys")};
    return ekrany;
}

QByteArray MaleLitery(QByteArrayView tekst)
{
    QByteArray out(tekst.data(), tekst.size());
    for (char &c : out)
        c = mala(c);
    return out;
}

QByteArray DuzeLitery(QByteArrayView tekst)
{
    QByteArray out(tekst.data(), tekst.size());
    for (char &c : out)
        c = duza(c);
    return out;
}

QByteArray TekstWgAtrybutow(QByteArrayView tekst, std::uint8_t typ)
{
    const bool duze = typ & kDuzeLitery, male = typ & kMaleLitery;
    if (duze && male)
        return QByteArray(tekst.data(), tekst.size());
    if (duze)
        return DuzeLitery(tekst);
    QByteArray out = MaleLitery(tekst);
    if (!male) {
        // the first letter a-z is raised; whatever stands before it stays
        for (char &c : out)
            if (c >= 'a' && c <= 'z') {
                c = duza(c);
                break;
            }
    }
    return out;
}

bool CzyZnakDozwolony(char c)
{
    return c != '^' && c != '\0';
}

bool CzyTekstDozwolony(QByteArrayView tekst)
{
    return !tekst.contains('^') && !tekst.contains('\0');
}

QByteArray LiniaPliku(const TRekWierszMenuRQ1 &w)
{
    QByteArray l;
    l += QByteArray::number(w.ID) + '^';
    l += QByteArray::number(w.Typ) + '^';
    l += MaleLitery(w.Tekst) + '^';
    l += QByteArray::number(w.Akcja) + '^';
    l += QByteArray::number(w.Rezerwa) + '^';
    l += QByteArray::number(w.Rodzic) + '^';
    return l;
}

bool CzytajLinie(QByteArrayView linia, TRekWierszMenuRQ1 &w)
{
    QByteArrayView pola[6];
    qsizetype od = 0;
    for (QByteArrayView &pole : pola) {
        const qsizetype sep = linia.indexOf('^', od);
        if (sep < 0)
            return false;
        pole = linia.sliced(od, sep - od);
        od = sep + 1;
    }
    w = TRekWierszMenuRQ1{};
    w.ID = static_cast<std::uint16_t>(liczba(pola[0]));
    w.Typ = static_cast<std::uint8_t>(liczba(pola[1]));
    QByteArrayView tekst = pola[2];
    if (const qsizetype zero = tekst.indexOf('\0'); zero >= 0)
        tekst = tekst.first(zero); // a zero character would end the text in the image
    w.Tekst = tekst.first(std::min<qsizetype>(tekst.size(), kDlugoscTekstu)).toByteArray();
    w.Akcja = liczba(pola[3]);
    w.Rezerwa = static_cast<std::uint8_t>(liczba(pola[4]));
    w.Rodzic = static_cast<std::uint16_t>(liczba(pola[5]));
    return true;
}

PomoceEV::TPozycjaMenuTerminala PozycjaObrazu(const TRekWierszMenuRQ1 &w)
{
    PomoceEV::TPozycjaMenuTerminala p;
    p.Tekst = w.Tekst;
    p.Id = w.ID;
    p.Typ = w.Typ;
    p.Akcja = static_cast<std::uint32_t>(w.Akcja);
    p.Rodzic = w.Rodzic;
    return p;
}

} // namespace RQ1Menu

bool TMenuRQ1::UstawTekst(int wiersz, QByteArrayView tekst)
{
    if (wiersz < 0 || wiersz >= int(Wiersze.size()) || !RQ1Menu::CzyTekstDozwolony(tekst))
        return false;
    Wiersze[wiersz].Tekst
            = tekst.first(std::min<qsizetype>(tekst.size(), RQ1Menu::kDlugoscTekstu)).toByteArray();
    return true;
}

QByteArray TMenuRQ1::TrescPliku() const
{
    QByteArray out;
    out.reserve(qsizetype(Wiersze.size()) * 40);
    for (const TRekWierszMenuRQ1 &w : Wiersze)
        out += RQ1Menu::LiniaPliku(w) + "\r\n";
    return out;
}

void TMenuRQ1::CzytajTresc(QByteArrayView tresc)
{
    Wiersze.clear();
    qsizetype od = 0;
    while (od < tresc.size()) {
        qsizetype koniec = tresc.indexOf('\n', od);
        if (koniec < 0)
            koniec = tresc.size();
        QByteArrayView linia = tresc.sliced(od, koniec - od);
        if (linia.endsWith('\r'))
            linia.chop(1);
        od = koniec + 1;
        TRekWierszMenuRQ1 w;
        if (RQ1Menu::CzytajLinie(linia, w))
            Wiersze.push_back(std::move(w));
    }
}

TWynikPlikuRQ1 RQ1Menu::ZapiszPlik(const QString &plik, const QByteArray &tresc)
{
    QString powod;
    if (!Robocze::ZapiszPlikCaly(plik, tresc, &powod)) {
        TraceBledow(plik + QStringLiteral(": ") + powod);
        return {false, QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie "
                                      "nie jest używany przez inną aplikację")};
    }
    return {};
}

TWynikPlikuRQ1 RQ1Menu::CzytajPlik(const QString &plik, QByteArray &tresc)
{
    QFile f(plik);
    bool ok = f.open(QIODevice::ReadOnly);
    if (ok) {
        tresc = f.readAll();
        ok = f.error() == QFileDevice::NoError;
    }
    if (!ok)
        return {false,
                QStringLiteral("Nie mogę wczytać pliku %1. Plik może być uszkodzony.").arg(plik)};
    return {};
}

TWynikPlikuRQ1 TMenuRQ1::ZapiszMenu(const QString &plik) const
{
    return RQ1Menu::ZapiszPlik(plik, TrescPliku());
}

TWynikPlikuRQ1 TMenuRQ1::CzytajMenu(const QString &plik)
{
    QByteArray tresc;
    const TWynikPlikuRQ1 w = RQ1Menu::CzytajPlik(plik, tresc);
    if (w.Ok)
        CzytajTresc(tresc);
    return w;
}

void TMenuRQ1::WstawOdstepy()
{
    std::vector<TRekWierszMenuRQ1> out;
    out.reserve(Wiersze.size() + Wiersze.size() / 8 + 1);
    for (TRekWierszMenuRQ1 &w : Wiersze) {
        if (!out.empty() && RQ1Menu::CzyPoczatekGrupy(w.ID) && out.back().ID != 0)
            out.emplace_back();
        out.push_back(std::move(w));
    }
    Wiersze = std::move(out);
}

std::vector<std::uint16_t> TMenuRQ1::ListaPolDoInterpretacji() const
{
    std::bitset<65536> jest;
    for (const TRekWierszMenuRQ1 &w : Wiersze) {
        const int r = RQ1Menu::Rodzaj(w.Typ);
        if (w.ID != 0 && r >= RQ1Menu::kStan && r <= RQ1Menu::kText)
            jest.set(std::uint16_t(w.Akcja));
    }
    std::vector<std::uint16_t> pola;
    for (std::size_t i = 0; i < jest.size(); ++i)
        if (jest.test(i))
            pola.push_back(std::uint16_t(i));
    return pola;
}

void TMenuRQ1::SprawdzKolejnosc()
{
    std::uint16_t najwieksze = 0;
    for (TRekWierszMenuRQ1 &w : Wiersze) {
        w.BladKolejnosci = w.ID != 0 && w.ID <= najwieksze ? 1 : 0;
        najwieksze = std::max(najwieksze, w.ID);
    }
}

namespace {

// The bytes of a row's record in the image by the low four bits of its type and the length of
// its text (at most 20 counted), without building it: none for a type the terminal does not
// know, a label from byte 6, the other types from byte 10, text packed six bits a character only
// for types 1 to 3.
constexpr int kZnaki = PomoceEV::kZnakowTerminala;
constexpr auto kDlugosciRekordow = [] {
    std::array<std::uint8_t, 16 * (kZnaki + 1)> d{};
    constexpr std::array<std::uint8_t, 16> stale{0, 6, 10, 10, 10, 10};
    constexpr std::array<std::uint8_t, 16> zTekstem{0, 1, 1, 1};
    for (int r = 0; r < 16; ++r)
        for (int z = 0; z <= kZnaki; ++z)
            d[std::size_t(r * (kZnaki + 1) + z)] = std::uint8_t(
                    stale[std::size_t(r)] + (zTekstem[std::size_t(r)] ? (6 * z + 7) / 8 : 0));
    return d;
}();

int dlugoscRekordu(const TRekWierszMenuRQ1 &w)
{
    // a row's text holds no zero character, which would end it
    const auto z = std::min<std::size_t>(std::size_t(w.Tekst.size()), kZnaki);
    return kDlugosciRekordow[std::size_t(RQ1Menu::Rodzaj(w.Typ)) * (kZnaki + 1) + z];
}

// A set of the 16-bit IDs that needs no clearing between checks: an ID is in it while its byte
// holds the set's mark. Each set takes the next mark, and the bytes are cleared only when the
// marks run out; the bytes are the thread's, so that a check allocates nothing, and a thread
// holds one such set at a time.
class TZbiorId
{
public:
    // The set of the rows' IDs, blank rows' 0 included.
    explicit TZbiorId(const std::vector<TRekWierszMenuRQ1> &wiersze)
    {
        thread_local std::vector<std::uint8_t> bajty;
        thread_local std::uint8_t ostatni = 0;
        if (bajty.empty())
            bajty.assign(65536, 0);
        if (++ostatni == 0) {
            std::fill(bajty.begin(), bajty.end(), std::uint8_t(0));
            ostatni = 1;
        }
        m_bajty = bajty.data();
        m_znak = ostatni;
        // one store a row, none waiting for another
        for (const TRekWierszMenuRQ1 &w : wiersze)
            m_bajty[w.ID] = m_znak;
    }
    bool Jest(std::uint16_t id) const { return m_bajty[id] == m_znak; }

private:
    std::uint8_t *m_bajty;
    std::uint8_t m_znak;
};

} // namespace

int TMenuRQ1::SprawdzINumeruj()
{
    // the set of IDs first (a parent or a target may come later in the list), then one pass for
    // the flags, the pages and the image's length
    const TZbiorId ids(Wiersze);
    auto jest = [&ids](std::uint16_t id) {
        return ids.Jest(id);
    };

    std::uint16_t najwieksze = 0;
    int n = 2;
    unsigned licznik = 0;
    for (TRekWierszMenuRQ1 &w : Wiersze) {
        n += dlugoscRekordu(w);
        const std::uint16_t id = w.ID;
        if (id == 0) {
            // blank rows get no flags and keep their page
            w.BladKolejnosci = w.BrakRodzica = w.BrakCelu = 0;
            continue;
        }
        w.BladKolejnosci = id <= najwieksze;
        najwieksze = std::max(najwieksze, id);
        w.BrakRodzica = !jest(w.Rodzic);
        w.BrakCelu = RQ1Menu::Rodzaj(w.Typ) == RQ1Menu::kSubMen && !jest(std::uint16_t(w.Akcja));
        licznik = id % 100 == 0 ? 0 : licznik + 1;
        w.Strona = std::int32_t(licznik / 4);
    }
    return n;
}

void TMenuRQ1::SprawdzPowiazania()
{
    // blank rows take part with ID 0, so a parent 0 is found whenever the menu has one
    const TZbiorId ids(Wiersze);
    auto jest = [&ids](std::uint16_t id) {
        return ids.Jest(id);
    };
    for (TRekWierszMenuRQ1 &w : Wiersze) {
        if (w.ID == 0) {
            w.BrakRodzica = w.BrakCelu = 0;
            continue;
        }
        w.BrakRodzica = !jest(w.Rodzic);
        w.BrakCelu = RQ1Menu::Rodzaj(w.Typ) == RQ1Menu::kSubMen && !jest(std::uint16_t(w.Akcja));
    }
}

int TMenuRQ1::Sprawdz()
{
    SprawdzKolejnosc();
    SprawdzPowiazania();
    return DlugoscObrazu();
}

void TMenuRQ1::NumerujStrony()
{
    int licznik = 0;
    for (TRekWierszMenuRQ1 &w : Wiersze) {
        if (w.ID == 0)
            continue;
        if (w.ID % 100 == 0)
            licznik = 0;
        else
            ++licznik;
        w.Strona = licznik / 4;
    }
}

std::vector<PomoceEV::TPozycjaMenuTerminala> TMenuRQ1::PozycjeObrazu() const
{
    std::vector<PomoceEV::TPozycjaMenuTerminala> p;
    p.reserve(Wiersze.size());
    for (const TRekWierszMenuRQ1 &w : Wiersze)
        p.push_back(RQ1Menu::PozycjaObrazu(w));
    return p;
}

QByteArray TMenuRQ1::Obraz() const
{
    return PomoceEV::ObrazMenuTerminala(PozycjeObrazu());
}

int TMenuRQ1::DlugoscObrazu() const
{
    int n = 2; // the length word
    for (const TRekWierszMenuRQ1 &w : Wiersze)
        n += dlugoscRekordu(w);
    return n;
}

QByteArray TMenuRQ1::ObrazWPamieci(int pamiec) const
{
    std::vector<PomoceEV::TPozycjaMenuTerminala> p;
    int n = 2 + 2; // the length word and the CRC
    for (const TRekWierszMenuRQ1 &w : Wiersze) {
        PomoceEV::TPozycjaMenuTerminala poz = RQ1Menu::PozycjaObrazu(w);
        const int dl = int(PomoceEV::KodujPozycjeMenu(poz).size());
        if (n + dl > pamiec)
            break;
        n += dl;
        p.push_back(std::move(poz));
    }
    return PomoceEV::ObrazMenuTerminala(p);
}
