/*
 * Feeds a vehicle's card commands to the card in a reader and sends each answer on through a
 * callback. PrzekazRekord sorts an incoming record by its kind, and both kinds of frame end in
 * Przekaz, which transmits the command and passes the answer to WyslijOdpowiedz. The serial number
 * travels along unchanged, so the answer carries the number of the record that asked. The reader
 * list and the preferred index are shared state: the layer's report resets them, and Polacz reads
 * and updates them.
 */
#include "tacho/DDD_SMC.h"

#include "core/Logi.h"
#include "platform/PcscCardReader.h"
#include "tacho/RamkiDDD.h"

using velmo::CardProtocol;
using velmo::CardProtocolChoice;

// The layer is started last, once both members are set, because its callbacks capture this object
// and may need them.
TODDD_SMC::TODDD_SMC(std::unique_ptr<velmo::CardReader> czytnik, WysylanieOdpowiedzi wyslij,
                     QObject *parent)
    : QObject(parent)
    , m_czytnik(czytnik ? std::move(czytnik) : std::make_unique<velmo::PcscCardReader>())
    , m_wyslij(std::move(wyslij))
{
    m_czytnik->start([this](const QStringList &nazwy) { CzytnikiZgloszone(nazwy); },
                     [this](const QString &c, velmo::CardState s) { StanKartyZmieniony(c, s); });
}

// The card is released while the layer still runs; stopping it afterwards ends the work of
// callbacks that point at this object.
TODDD_SMC::~TODDD_SMC()
{
    Rozlacz();
    m_czytnik->stop();
}

void TODDD_SMC::CzytnikiZgloszone(const QStringList &nazwy)
{
    m_czytniki.clear();
    // An index chosen earlier may name another reader in the new list, so the choice is dropped
    // and set again only when the preferred name is found.
    m_preferowany = -1;
    m_czytniki = nazwy;
    const qsizetype i = m_czytniki.indexOf(kCzytnikPreferowany);
    if (i >= 0)
        m_preferowany = static_cast<int>(i);
}

void TODDD_SMC::StanKartyZmieniony(const QString &, velmo::CardState)
{
    // the state of a reader changes nothing here: the next connection finds out
}

bool TODDD_SMC::Polacz(int protokol, int indeks)
{
    if (indeks < 0)
        indeks = m_preferowany;
    // With an empty list and no preference the index is still -1 here, so the call fails before
    // the list is read.
    if (indeks < 0 || indeks >= m_czytniki.size())
        return false;
    // only an index that names a reader becomes the preferred one
    m_preferowany = indeks;
    if (m_czytnik->connected())
        return true;
    const CardProtocolChoice wybor = protokol == 0   ? CardProtocolChoice::T0
                                     : protokol == 1 ? CardProtocolChoice::T1
                                                     : CardProtocolChoice::Either;
    CardProtocol aktywny = CardProtocol::None;
    const QString czytnik = m_czytniki.at(indeks);
    if (m_czytnik->connect(czytnik, wybor, aktywny) != velmo::cardError::Ok) {
        TraceDDD(QStringLiteral("SMC Connect fail!"), true);
        return false;
    }
    m_czytnikPolaczenia = czytnik;
    return true;
}

int TODDD_SMC::Protokol() const
{
    if (!m_czytnik->connected())
        return kProtokolBrak;
    switch (m_czytnik->protocol()) {
    case CardProtocol::T0:
        return kProtokolT0;
    case CardProtocol::T1:
        return kProtokolT1;
    case CardProtocol::Raw:
        return kProtokolRaw;
    case CardProtocol::None:
        break;
    }
    return kProtokolBrak;
}

void TODDD_SMC::Rozlacz()
{
    if (m_czytnik->connected())
        m_czytnik->disconnect();
}

bool TODDD_SMC::PrzekazRamkeC5(QByteArrayView komenda, std::uint8_t flagaProtokolu, std::int32_t sn)
{
    // Only this one bit counts: 0x10 and 0x13 both ask for T=1, 0x03 does not. Raw or no protocol
    // counts as not T=1, so a cleared bit then causes no reconnect.
    const bool chceT1 = (flagaProtokolu & kFlagaT1) != 0;
    const bool jestT1 = m_czytnik->protocol() == CardProtocol::T1;
    if (chceT1 != jestT1) {
        TraceDDD(QStringLiteral("SMC Reconnect"), false);
        CardProtocol aktywny = CardProtocol::None;
        if (m_czytnik->reconnect(chceT1 ? CardProtocolChoice::T1 : CardProtocolChoice::T0, aktywny)
            != velmo::cardError::Ok) {
            TraceDDD(QStringLiteral("SMC Reconnect Fail!"), true);
            return false;
        }
    }
    return Przekaz(komenda, sn);
}

bool TODDD_SMC::PrzekazRamke(QByteArrayView komenda, std::int32_t sn)
{
    return Przekaz(komenda, sn);
}

bool TODDD_SMC::PrzekazRekord(const TRekSterowanieDDD &rekord)
{
    // This local keeps the frame's bytes alive for the views passed down until the relay returns.
    const QByteArray ramka = rekord.Dane();
    switch (RamkiDDD::RodzajOdebranego(rekord)) {
    case RamkiDDD::Odebrany::RamkaKarty:
        return PrzekazRamkeC5(RamkiDDD::RozkazRamkiKarty(ramka),
                              RamkiDDD::FlagaT1(ramka) ? kFlagaT1 : 0, rekord.SN());
    case RamkiDDD::Odebrany::RamkaZwykla:
        return PrzekazRamke(RamkiDDD::RozkazRamkiZwyklej(ramka), rekord.SN());
    default:
        return false;
    }
}

bool TODDD_SMC::Przekaz(QByteArrayView komenda, std::int32_t sn)
{
    QByteArray odpowiedz;
    if (m_czytnik->transmit(komenda, odpowiedz) != velmo::cardError::Ok) {
        TraceDDD(QStringLiteral("SMC Send failed!"), true);
        return false;
    }
    WyslijOdpowiedz(odpowiedz, sn);
    return true;
}

TRekSterowanieDDD TODDD_SMC::RekordOdpowiedzi(QByteArrayView odpowiedz, std::int32_t sn)
{
    TRekSterowanieDDD r;
    r.UstawSN(sn);
    r.UstawTYP(TRekSterowanieDDD::TypKarta);
    r.UstawDane(odpowiedz);
    return r;
}

void TODDD_SMC::WyslijOdpowiedz(QByteArrayView odpowiedz, std::int32_t sn)
{
    if (m_wyslij)
        m_wyslij(RekordOdpowiedzi(odpowiedz, sn));
}
