#include "events/PomoceEVMenuTerminala.h"

#include "core/RoboczeTeksty.h"
#include "events/PomoceEVSumyKontrolne.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace PomoceEV {

namespace {

// The terminal's character table, code 0 first; w comes before v in it.
constexpr char kZnaki[] = " 123456789abcdefghijklmnopqrstuwvxyz0!@#%,.<>()[]-+=/?$&^*:;\\   ";
static_assert(sizeof(kZnaki) == 64 + 1);

char malaLitera(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

void dopiszSlowo16(QByteArray &out, std::uint16_t v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

} // namespace

std::uint8_t KodZnakuTerminala(char c)
{
    c = malaLitera(c);
    // the first match: a space is always code 0
    for (std::uint8_t i = 0; i < 64; ++i)
        if (kZnaki[i] == c)
            return i;
    return 0;
}

char ZnakKoduTerminala(std::uint8_t kod)
{
    return kod < 64 ? kZnaki[kod] : ' ';
}

QByteArray SpakujTekstTerminala(QByteArrayView tekst, int maksZnakow)
{
    qsizetype n = tekst.indexOf('\0');
    if (n < 0)
        n = tekst.size();
    n = std::min<qsizetype>({n, kZnakowTerminala, std::max(maksZnakow, 0)});
    QByteArray out((6 * n + 7) / 8, '\0');
    for (qsizetype j = 0; j < n; ++j) {
        const std::uint8_t code = KodZnakuTerminala(tekst[j]);
        for (int k = 0; k < 6; ++k) {
            if (!((code >> k) & 1u))
                continue;
            const qsizetype bit = 6 * j + k;
            out[bit / 8] = char(std::uint8_t(out[bit / 8]) | (1u << (bit % 8)));
        }
    }
    return out;
}

QByteArray KodujPozycjeMenu(const TPozycjaMenuTerminala &p)
{
    const int rodzaj = p.Typ & 0x0F;
    const bool zAkcja = rodzaj >= 2 && rodzaj <= 5;
    const bool zTekstem = rodzaj >= 1 && rodzaj <= 3;
    if (!zAkcja && !zTekstem)
        return {}; // a kind the terminal does not know is left out
    const QByteArray tekst = zTekstem ? SpakujTekstTerminala(p.Tekst) : QByteArray();
    QByteArray out;
    out.append(char((zAkcja ? 10 : 6) + tekst.size()));
    dopiszSlowo16(out, p.Id);
    out.append(char(p.Typ));
    dopiszSlowo16(out, p.Rodzic);
    if (zAkcja)
        for (int i = 0; i < 4; ++i)
            out.append(char((p.Akcja >> (8 * i)) & 0xFF));
    out.append(tekst);
    return out;
}

QByteArray ObrazMenuTerminala(const std::vector<TPozycjaMenuTerminala> &pozycje)
{
    QByteArray obraz(2, '\0');
    for (const TPozycjaMenuTerminala &p : pozycje)
        obraz.append(KodujPozycjeMenu(p));
    // the length word has 16 bits; an editor that lets a menu grow past the terminal's memory
    // shows it against 6400 bytes long before that
    const auto n = static_cast<std::uint16_t>(obraz.size());
    obraz[0] = char(n & 0xFF);
    obraz[1] = char(n >> 8);
    const auto bytes = std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t *>(obraz.constData()), std::size_t(obraz.size()));
    const std::uint16_t crc = CRC16(bytes, 0, int(obraz.size()) - 1);
    dopiszSlowo16(obraz, crc);
    return obraz;
}

bool CzyBrakMenu(QByteArrayView obraz)
{
    if (obraz.size() < 2)
        return true;
    const int n = std::uint8_t(obraz[0]) | std::uint8_t(obraz[1]) << 8;
    return n <= 9;
}

int PodzielNaLinieTerminala(QByteArrayView tekst, QList<QByteArray> &linie, int maksLinii)
{
    maksLinii = std::max(maksLinii, 0);
    linie = QList<QByteArray>(maksLinii);
    QByteArray t;
    t.reserve(tekst.size());
    for (char c : tekst) {
        if (c == '\r')
            continue;
        t.append(c == '\n' ? ' ' : c);
    }
    while (!t.isEmpty() && t.back() == ' ')
        t.chop(1);
    t = Robocze::BezPolskichLiter(t);
    for (char &c : t)
        c = malaLitera(c);
    if (t.isEmpty() || maksLinii == 0)
        return 0;

    int linia = 0;
    qsizetype pos = 0;
    while (pos < t.size()) {
        while (pos < t.size() && t[pos] == ' ')
            ++pos;
        if (pos >= t.size())
            break;
        qsizetype koniec = t.indexOf(' ', pos);
        if (koniec < 0)
            koniec = t.size();
        QByteArray slowo = t.mid(pos, koniec - pos);
        pos = koniec;
        while (!slowo.isEmpty()) {
            QByteArray &l = linie[linia];
            const qsizetype a = l.size(), w = slowo.size();
            if (a >= kZnakowTerminala) {
                if (++linia >= maksLinii)
                    return maksLinii;
                continue;
            }
            if (a == 0) {
                l = slowo.left(kZnakowTerminala);
                slowo.remove(0, l.size());
                continue;
            }
            if (a + 1 + w <= kZnakowTerminala) {
                l += ' ' + slowo;
                slowo.clear();
                continue;
            }
            // a long word is split only where two places are free and not on the last line of a
            // three-line screen; a short one moves on whole
            if (a + 1 < 19 && a + w + 1 > 21 && linia % 3 != 2) {
                const qsizetype wezmie = kZnakowTerminala - a - 1;
                l += ' ' + slowo.left(wezmie);
                slowo.remove(0, wezmie);
            }
            if (++linia >= maksLinii)
                return maksLinii;
        }
    }
    return linia + 1;
}

} // namespace PomoceEV
