/*
 * Holds the default row colours, maps row kinds to colour slots, and moves the eight colours to
 * and from their file. The array index ties these together: the defaults, the slot numbers and the
 * file positions must keep the same order.
 */
#include "reporting/trips/RPPrzejazdowDefKolors.h"

#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

#include <QtEndian>

using velmo::kolorRGB;

std::array<velmo::TColor, TRekKoloryRPPrzejazdow::kLiczba> TRekKoloryRPPrzejazdow::Domyslne()
{
    // In enum order: drive, stop, halt, area, street, refuelling, loss, area visit.
    return {kolorRGB(230, 230, 255), kolorRGB(180, 180, 255), kolorRGB(180, 180, 255),
            kolorRGB(255, 251, 240), kolorRGB(255, 251, 240), kolorRGB(253, 253, 178),
            kolorRGB(253, 118, 118), kolorRGB(252, 240, 210)};
}

int TRekKoloryRPPrzejazdow::Slot(int rodzaj)
{
    switch (rodzaj) {
    case 1:
    case 5:
        return Jazda;
    case 2:
    case 6:
        return Postoj;
    case 12:
    case 16:
        return Zatrzymanie;
    case 3:
    case 4:
        return Obszar;
    case 20:
        return Ulica;
    case 101:
        return Tankowanie;
    case 102:
        return Ubytek;
    case 152:
        return PobytWObszarze;
    default:
        // Callers must test for this before indexing Kolory.
        return -1;
    }
}

QString TRekKoloryRPPrzejazdow::Plik()
{
    return velmo::programPath(QStringLiteral("RPPrzejKolors.bic"));
}

QByteArray TRekKoloryRPPrzejazdow::Bajty() const
{
    QByteArray b(kRozmiar, '\0');
    // Colour i takes the four bytes from 4 * i, so slot 6 fills bytes 24 to 27.
    for (int i = 0; i < kLiczba; ++i)
        qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(Kolory[std::size_t(i)]), b.data() + 4 * i);
    return b;
}

void TRekKoloryRPPrzejazdow::Wczytaj()
{
    // Set first, so the early return below leaves a full set of colours; nothing is written back.
    Kolory = Domyslne();
    QByteArray b;
    if (!velmo::readRecordFile(Plik(), kRozmiar, b))
        return;
    for (int i = 0; i < kLiczba; ++i)
        Kolory[std::size_t(i)] = static_cast<velmo::TColor>(qFromLittleEndian<std::int32_t>(b.constData() + 4 * i));
}

bool TRekKoloryRPPrzejazdow::Zapisz() const
{
    if (Robocze::ZapiszPlikCaly(Plik(), Bajty()))
        return true;
    velmo::ui().beep();
    return false;
}
