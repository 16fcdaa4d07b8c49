/*
 * Keeps a fixed table of text and background colour pairs in a small binary file in the program
 * folder. Wczytaj fills Biezace from the file or from Domyslne, Para hands out single entries, and
 * Zapisz writes the whole table back. Failures to open or write the file are logged.
 */
#include "tacho/RaportCzP_DDD_Opcje.h"

#include "core/Logi.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QtEndian>

using velmo::kolorRGB;

TKoloryCzP_DDD::Pary TKoloryCzP_DDD::Domyslne()
{
    // The position is the entry number, in memory and in the file alike.
    static constexpr velmo::TColor tla[kLiczba]
            = {kolorRGB(255, 0, 0),     kolorRGB(128, 128, 128), kolorRGB(0, 128, 0),
               kolorRGB(255, 255, 0),   kolorRGB(128, 0, 0),     kolorRGB(255, 251, 240),
               kolorRGB(208, 147, 243), kolorRGB(249, 235, 179), kolorRGB(137, 160, 237),
               kolorRGB(215, 243, 147)};
    Pary p{};
    for (int i = 0; i < kLiczba; ++i)
        p[std::size_t(i)] = {velmo::kKolorCzarny, tla[i]};
    return p;
}

QString TKoloryCzP_DDD::Plik()
{
    return velmo::programPath(QStringLiteral("rapczaspracyddd.bic"));
}

QByteArray TKoloryCzP_DDD::Bajty(const Pary &pary)
{
    QByteArray b(kRozmiar, '\0');
    for (int i = 0; i < kLiczba; ++i) {
        // The text colour comes first and the background 4 bytes later, in a fixed byte order that
        // Wczytaj relies on.
        qToLittleEndian<std::int32_t>(pary[std::size_t(i)].Tekst, b.data() + kRekord * i);
        qToLittleEndian<std::int32_t>(pary[std::size_t(i)].Tlo, b.data() + kRekord * i + 4);
    }
    return b;
}

void TKoloryCzP_DDD::Wczytaj()
{
    // Cleared first, so entries that a short file lacks become 0 and do not keep older colours.
    Biezace = Pary{};
    QFile f(Plik());
    if (!f.exists()) {
        Biezace = Domyslne();
        // Creates the missing file; if that fails, the defaults still hold in memory.
        Zapisz();
        return;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        // Unlike the case of a missing file, the defaults are not saved here, so the existing file
        // is not overwritten.
        Biezace = Domyslne();
        TraceBledow(QStringLiteral("rapczaspracyddd.bic: odczyt nieudany: ") + f.errorString());
        return;
    }
    const QByteArray b = f.read(kRozmiar);
    // whole records only; a short file leaves the later entries at 0
    for (int i = 0; i < kLiczba && (i + 1) * kRekord <= b.size(); ++i) {
        const char *r = b.constData() + kRekord * i;
        Biezace[std::size_t(i)]
                = {qFromLittleEndian<std::int32_t>(r), qFromLittleEndian<std::int32_t>(r + 4)};
    }
}

bool TKoloryCzP_DDD::Zapisz() const
{
    QString blad;
    if (Robocze::ZapiszPlikCaly(Plik(), Bajty(Biezace), &blad))
        return true;
    TraceBledow(QStringLiteral("rapczaspracyddd.bic: zapis nieudany: ") + blad);
    return false;
}

TParaKolorowCzP_DDD TKoloryCzP_DDD::Para(int wpis) const
{
    // An entry number outside the table gives a default-constructed pair instead of an access past
    // the array.
    if (wpis < 0 || wpis >= kLiczba)
        return {};
    return Biezace[std::size_t(wpis)];
}
