/*
 * Loads and stores two print switches as the first two bytes of a fixed-size record, any nonzero
 * byte counting as on.
 */
#include "reporting/output/RPObszarowConfDruk.h"

#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

QString TRekOpcjeWydruku::Plik()
{
    return velmo::programPath(QStringLiteral("KonfWydruku2.bic"));
}

void TRekOpcjeWydruku::Wczytaj()
{
    // Cleared before reading, so the early return leaves both off.
    DrukKolorowy = DrukKolAnomalie = false;
    QByteArray b;
    if (!velmo::readRecordFile(Plik(), kRozmiar, b))
        return;
    DrukKolorowy = b[0] != 0;
    DrukKolAnomalie = b[1] != 0;
}

bool TRekOpcjeWydruku::Zapisz() const
{
    QByteArray b(kRozmiar, '\0');
    b[0] = DrukKolorowy ? 1 : 0;
    b[1] = DrukKolAnomalie ? 1 : 0;
    if (Robocze::ZapiszPlikCaly(Plik(), b))
        return true;
    velmo::ui().beep();
    return false;
}
