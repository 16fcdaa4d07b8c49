#include "maps/CacheGeoWyborAdresu.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/TextLines.h"
#include "maps/CacheGeo.h"

#include <QFile>

namespace {

QString plikKraju()
{
    return Robocze::KatalogProgramu() + QLatin1String(TCacheGeoWyborAdresuLogika::kPlik);
}

} // namespace

const QString &TCacheGeoWyborAdresuLogika::WybranoWiele()
{
    static const QString t = QStringLiteral(">Wybrano wiele<");
    return t;
}

TCacheGeoWyborAdresuLogika::TCacheGeoWyborAdresuLogika(const TOCacheGeo &magazyn)
    : m_magazyn(magazyn)
{}

void TCacheGeoWyborAdresuLogika::polaZmienione()
{
    if (PolaZmienione)
        PolaZmienione();
}

void TCacheGeoWyborAdresuLogika::FormCreate()
{
    m_magazyn.ListaNazwPodrzednych(QString(), 0, ListaKrajow);
    polaZmienione();
}

void TCacheGeoWyborAdresuLogika::FormShow()
{
    Wynik = 0;
    m_odliczanie = 0;
    const QString plik = plikKraju();
    if (QFile::exists(plik)) {
        QStringList linie;
        if (velmo::czytajLinieCp1250(plik, linie)) {
            Kraj = linie.value(0);
            m_odliczanie = 2;
        } else {
            // the choice starts without a country, as it does without the file
            TraceBledow(QStringLiteral("%1: nie można odczytać").arg(QLatin1String(kPlik)));
        }
    }
    polaZmienione();
}

void TCacheGeoWyborAdresuLogika::Tyk()
{
    if (m_odliczanie <= 0)
        return;
    if (--m_odliczanie == 0)
        Odswiez();
}

bool TCacheGeoWyborAdresuLogika::Odswiez()
{
    if (Kraj == m_kraj && Wojewodztwo == m_wojewodztwo && Powiat == m_powiat && Miasto == m_miasto)
        return false;
    // the name lists of a large package are read from disk
    Robocze::KursorCzekaj();
    const auto zmieniony = [](const QString &tekst, const QString &zapamietany) {
        return !tekst.isEmpty() && tekst != zapamietany;
    };
    bool dzialano = true;
    if (zmieniony(Miasto, m_miasto)) {
        if (Miasto != WybranoWiele())
            WybraneMiasta.clear();
    } else if (zmieniony(Powiat, m_powiat)) {
        if (Powiat != WybranoWiele()) {
            WybranePowiaty.clear();
            m_magazyn.ListaNazwPodrzednych(Powiat, 6, ListaMiast);
        } else {
            ListaMiast.clear();
        }
        Miasto.clear();
        WybraneMiasta.clear();
    } else if (zmieniony(Wojewodztwo, m_wojewodztwo)) {
        m_magazyn.ListaNazwPodrzednych(Wojewodztwo, 4, ListaPowiatow);
        m_magazyn.ListaNazwPodrzednych(Wojewodztwo, 5, ListaMiast);
        Powiat.clear();
        Miasto.clear();
        WybranePowiaty.clear();
        WybraneMiasta.clear();
    } else if (zmieniony(Kraj, m_kraj)) {
        m_magazyn.ListaNazwPodrzednych(Kraj, 1, ListaWojewodztw);
        m_magazyn.ListaNazwPodrzednych(Kraj, 2, ListaPowiatow);
        Wojewodztwo.clear();
        Powiat.clear();
        Miasto.clear();
        WybranePowiaty.clear();
        WybraneMiasta.clear();
    } else {
        dzialano = false;
    }
    m_kraj = Kraj.left(kKraj);
    m_wojewodztwo = Wojewodztwo.left(kWojewodztwo);
    m_powiat = Powiat.left(kPowiat);
    m_miasto = Miasto.left(kMiasto);
    Robocze::KursorDomyslny();
    if (dzialano)
        polaZmienione();
    return dzialano;
}

void TCacheGeoWyborAdresuLogika::WybranoPowiaty(const QStringList &zaznaczone)
{
    WybranePowiaty = zaznaczone;
    Powiat = WybranoWiele();
    m_odliczanie = 2;
    polaZmienione();
}

void TCacheGeoWyborAdresuLogika::WybranoMiasta(const QStringList &zaznaczone)
{
    WybraneMiasta = zaznaczone;
    Miasto = WybranoWiele();
    m_odliczanie = 2;
    polaZmienione();
}

void TCacheGeoWyborAdresuLogika::OK()
{
    if (!velmo::zapiszLinieCp1250(plikKraju(), {Kraj}))
        TraceBledow(QStringLiteral("%1: nie można zapisać").arg(QLatin1String(kPlik)));
    Wynik = 1;
}
