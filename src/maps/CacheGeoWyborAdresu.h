#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TOCacheGeo;

// The logic of "Wybór lokalizacji": a country, voivodeship, county and town from the local address
// store's name lists, or several counties or towns at once. The window holds the boxes and writes
// what the user typed or picked into the four texts, then calls `ZmianaTekstu`; its 500 ms timer
// calls `Tyk`, which refreshes the lists below the level that changed. The last country confirmed
// is kept in wyboradrobskraj.txt beside the program.
class TCacheGeoWyborAdresuLogika
{
public:
    static constexpr const char *kPlik = "wyboradrobskraj.txt";
    static constexpr int kOkresMs = 500;
    static constexpr int kKraj = 20, kWojewodztwo = 40, kPowiat = 40, kMiasto = 60;
    // the text of a box that stands for several chosen counties or towns
    static const QString &WybranoWiele();

    explicit TCacheGeoWyborAdresuLogika(const TOCacheGeo &magazyn);

    // the box texts and their lists
    QString Kraj, Wojewodztwo, Powiat, Miasto;
    QStringList ListaKrajow, ListaWojewodztw, ListaPowiatow, ListaMiast;
    QStringList WybranePowiaty, WybraneMiasta;
    int Wynik = 0; // 1 after "OK"

    // The texts or the lists changed (the window shows them again).
    std::function<void()> PolaZmienione;

    void FormCreate();
    void FormShow();
    void ZmianaTekstu() { m_odliczanie = 2; }
    void Tyk();
    int Odliczanie() const { return m_odliczanie; }
    // Only when a text differs from the one of the last refresh; true when something acted.
    bool Odswiez();
    // "Wybierz wiele": the ticked counties (towns) in list order, after the chooser's "OK".
    void WybranoPowiaty(const QStringList &zaznaczone);
    void WybranoMiasta(const QStringList &zaznaczone);
    // "OK": the country kept for the next showing (a failed write is logged, the choice goes on).
    void OK();
    void Anuluj() { Wynik = 0; }

private:
    void polaZmienione();

    const TOCacheGeo &m_magazyn;
    QString m_kraj, m_wojewodztwo, m_powiat, m_miasto; // of the last refresh
    int m_odliczanie = 0;
};
