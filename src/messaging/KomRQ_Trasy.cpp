#include "messaging/KomRQ_Trasy.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "maps/CorridorCommon.h"
#include "maps/Korytarze_Synchro.h"
#include "messaging/KomRQ_Formy.h"
#include "messaging/KomSMSPanel_Opcje.h"
#include "server/DostepXML.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"
#include "tables/TekstRekordu.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace KomRQ {

// Binary route file -------------------------------------------------------------------------------

QString NazwaPlikuTrasy(const QString &folderProgramu, TDateTime czas, const QString &rozszerzenie)
{
    QString folder = folderProgramu;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("temp/trs")
           + QString::fromLatin1(Robocze::DataCzasTekstXML(czas)) + u'.' + rozszerzenie;
}

QByteArray RekordyTrasy(const std::vector<velmo::MicroPoint> &punkty)
{
    QByteArray bajty(qsizetype(punkty.size()) * 8, '\0');
    char *out = bajty.data();
    for (const velmo::MicroPoint &p : punkty) {
        // integer division truncates toward zero, west and south too
        qToLittleEndian<std::int32_t>(p.x / 10, out);
        qToLittleEndian<std::int32_t>(p.y / 10, out + 4);
        out += 8;
    }
    return bajty;
}

TPlikTrasy ZapiszTraseBinarna(const std::vector<velmo::MicroPoint> &punkty, TDateTime czas,
                              const QString &folderProgramu)
{
    TPlikTrasy w;
    if (punkty.empty()) {
        w.blad = QStringLiteral("Trasa nie ma punktów");
        return w;
    }
    const QString trs = NazwaPlikuTrasy(folderProgramu, czas, QStringLiteral("trs"));
    QString trz = trs;
    trz.back() = u'z';
    QString powod;
    if (!QDir().mkpath(QFileInfo(trs).absolutePath())
        || !Robocze::ZapiszPlikCaly(trs, RekordyTrasy(punkty), &powod)) {
        w.blad = QStringLiteral("Nie można zapisać pliku ") + trs;
        return w;
    }
    if (!Robocze::KompresujPlik(trs, trz, &powod)) {
        w.blad = QStringLiteral("Nie można zapisać pliku ") + trz;
        return w;
    }
    w.plik = trz;
    return w;
}

} // namespace KomRQ
