#pragma once
// The company-card bridge: the only part of the program that touches the company card. It keeps
// the reader list of the card-reader layer, connects the card in the chosen reader with the
// protocol a download needs, passes the card commands that a vehicle's tachograph sent to the card
// and hands the card's answers back as kind-1 control records. Its failures go to TraceDDD.txt.
#include "platform/CardReader.h"
#include "server/SterowanieDDD.h"

#include <QByteArrayView>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TODDD_SMC : public QObject
{
    Q_OBJECT

public:
    // The reader that becomes the preferred one whenever the list holds it.
    static inline const QString kCzytnikPreferowany
            = QStringLiteral("SCM Microsystems Inc. SCR33x USB Smart Card Reader 0");

    // Protocol numbers of Protokol().
    static constexpr int kProtokolT0 = 0;
    static constexpr int kProtokolT1 = 1;
    static constexpr int kProtokolRaw = 2;
    static constexpr int kProtokolBrak = 255;

    // Bit of a card frame's protocol byte: set when the tachograph talks T=1 to the card.
    static constexpr std::uint8_t kFlagaT1 = 0x10;

    // Where a card's answer goes: the kind-1 record, to be written to the server for the vehicle.
    using WysylanieOdpowiedzi = std::function<void(const TRekSterowanieDDD &rekord)>;

    // Starts the layer (the system's smart-card service unless another is given): without the
    // service the list stays empty and every connection fails, and nothing is shown.
    explicit TODDD_SMC(std::unique_ptr<velmo::CardReader> czytnik = {},
                       WysylanieOdpowiedzi wyslij = {}, QObject *parent = nullptr);
    ~TODDD_SMC() override;

    void UstawWysylanie(WysylanieOdpowiedzi wyslij) { m_wyslij = std::move(wyslij); }

    // Connects the card: `protokol` 0 = T=0, 1 = T=1, anything else whichever the card offers;
    // `indeks` -1 = the preferred reader. True when a card is connected afterwards. An index
    // outside the list fails at once without a log line; with a connection already there the
    // result is true and the connection stays as it is. A failure writes "SMC Connect fail!".
    bool Polacz(int protokol, int indeks);
    // 0 T=0, 1 T=1, 2 raw, 255 without a connection.
    int Protokol() const;
    // Disconnects the card and powers it down, when connected.
    void Rozlacz();

    // Relays the command of a card frame whose protocol byte holds `flagaProtokolu` (kFlagaT1 for
    // T=1): a connection with the other protocol is reconnected first ("SMC Reconnect"; on
    // failure "SMC Reconnect Fail!" and the frame is dropped). True when an answer went back.
    bool PrzekazRamkeC5(QByteArrayView komenda, std::uint8_t flagaProtokolu, std::int32_t sn);
    // Relays the command of a plain card frame over the connection as it is.
    bool PrzekazRamke(QByteArrayView komenda, std::int32_t sn);
    // A frame the vehicle sent for the card (a kind-101 record): a card frame relayed with the
    // protocol it tells, a plain frame over the connection as it is. False for a protocol switch
    // request (the console reconnects the card and acknowledges it) and for any other record.
    bool PrzekazRekord(const TRekSterowanieDDD &rekord);
    // Hands the answer to the server as a kind-1 record of the vehicle (an empty answer too).
    void WyslijOdpowiedz(QByteArrayView odpowiedz, std::int32_t sn);

    // The kind-1 record of a card's answer for the vehicle: the bytes as data, IL their number.
    static TRekSterowanieDDD RekordOdpowiedzi(QByteArrayView odpowiedz, std::int32_t sn);

    const QStringList &Czytniki() const { return m_czytniki; }
    int IndeksPreferowany() const { return m_preferowany; }
    velmo::CardReader &Czytnik() { return *m_czytnik; }

    // The layer's reports (delivered on this object's thread).
    void CzytnikiZgloszone(const QStringList &nazwy);
    void StanKartyZmieniony(const QString &czytnik, velmo::CardState stan);

private:
    bool Przekaz(QByteArrayView komenda, std::int32_t sn);

    std::unique_ptr<velmo::CardReader> m_czytnik;
    WysylanieOdpowiedzi m_wyslij;
    QStringList m_czytniki;
    int m_preferowany = -1;
    QString m_czytnikPolaczenia;
};
