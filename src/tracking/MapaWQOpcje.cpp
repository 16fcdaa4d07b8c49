/*
 * Keeps two yes/no options of the web-map tracking window in a small text file in the program
 * folder, with Czytaj and Zapisz sharing one path and one pair of keys.
 */
#include "tracking/MapaWQOpcje.h"

#include "core/Logi.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/RecordFiles.h"

#include <QFile>

namespace {
constexpr QByteArrayView kGrupuj = "GrupujPojazdy";
constexpr QByteArrayView kNieWybieraj = "NieWybierajWszystkichPojazdow";
} // namespace

QString TMapaWQOpcje::SciezkaPliku()
{
    return velmo::programPath(QStringLiteral("MapaWQ.cfg"));
}

void TMapaWQOpcje::Czytaj()
{
    // Cleared before the file is opened, so a repeated call on the same object drops its earlier
    // values even when the file lacks one of the keys.
    GrupujPojazdy = false;
    NieWybierajWszystkichPojazdow = false;
    QFile f(SciezkaPliku());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &linia : velmo::splitLines(f.readAll())) {
        // a line holding both keys sets only the first box
        if (!Robocze::ParametrTakNieCzytaj(linia, kGrupuj, GrupujPojazdy))
            Robocze::ParametrTakNieCzytaj(linia, kNieWybieraj, NieWybierajWszystkichPojazdow);
    }
}

bool TMapaWQOpcje::Zapisz() const
{
    const QByteArray tresc
        = velmo::joinLinesCrLf({Robocze::ParametrTakNieTekst(kGrupuj, GrupujPojazdy),
                                Robocze::ParametrTakNieTekst(kNieWybieraj,
                                                             NieWybierajWszystkichPojazdow)});
    QString blad;
    // The options in memory stay unchanged when the write fails, so the caller can simply try
    // again.
    if (velmo::writeRecordFile(SciezkaPliku(), tresc, &blad))
        return true;
    TraceBledow(QStringLiteral("MapaWQ.cfg: %1").arg(blad));
    velmo::ui().beep();
    return false;
}
