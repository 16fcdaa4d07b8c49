#include "server/WarstwaBaz.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/WyborZBazyPojedynczy.h"
#include "platform/UiServices.h"
#include "platform/WaitLock.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/TabeleWspolne.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

TOWarstwaBaz *OWarstwaBaz = nullptr;

namespace {

QByteArray cut(const QByteArray &text, int capacity)
{
    return text.size() > capacity ? text.left(capacity) : text;
}

// Blanks removed and ASCII letters in upper case: how registrations are compared.
QByteArray registrationKey(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ')
            continue;
        out.append(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
    return out;
}

} // namespace

std::int32_t TRekWBPojazd::Licznik(int i) const
{
    return velmo::le::read<std::int32_t>(Liczniki.data() + kOffsetyLicznikow[std::size_t(i)]);
}

void TRekWBPojazd::UstawLicznik(int i, std::int32_t value)
{
    velmo::le::write(Liczniki.data() + kOffsetyLicznikow[std::size_t(i)], value);
}

QString TRekWBPojazd::NazwaTekst() const
{
    return velmo::fromCp1250(Nazwa);
}

QString TRekWBPojazd::RejestracjaTekst() const
{
    return velmo::fromCp1250(Rejestracja);
}

std::int32_t TPolemdb::Liczba() const
{
    return velmo::parseInt32(QStringView(m_wartosc).trimmed().toLatin1()).value_or(0);
}

TPolemdb &TPolamdb::DodajPole(const QString &nazwa)
{
    m_pola.push_back(std::make_unique<TPolemdb>(nazwa));
    return *m_pola.back();
}

TPolemdb *TPolamdb::Pole(const QString &nazwa)
{
    for (auto &p : m_pola)
        if (p->Nazwa().compare(nazwa, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

const TPolemdb *TPolamdb::Pole(const QString &nazwa) const
{
    return const_cast<TPolamdb *>(this)->Pole(nazwa);
}

QString TPolamdb::Tekst(const QString &nazwa) const
{
    const TPolemdb *p = Pole(nazwa);
    return p ? p->Tekst() : QString();
}

std::int32_t TPolamdb::Liczba(const QString &nazwa) const
{
    const TPolemdb *p = Pole(nazwa);
    return p ? p->Liczba() : 0;
}

QString WarstwaBaz::PowodNiepowodzenia(int status)
{
    switch (status) {
    case StatusXML::SesjaNieznana:
    case StatusXML::BrakLogowania:
        return QStringLiteral("Brak autoryzacji XML");
    case StatusXML::BrakAutoryzacji:
        return QStringLiteral("Nie można pobrać danych autoryzacji klienta");
    case StatusXML::SerwerNiedostepny:
        return QStringLiteral("Nie można skontaktować się z serwerem");
    case StatusXML::BladRotacji:
        return QStringLiteral("Błąd wewnętrzny");
    default:
        return {};
    }
}

TOWarstwaBaz::TOWarstwaBaz(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOWarstwaBaz"));
    OWarstwaBaz = this;
    ZakonczAplikacje = [] { QCoreApplication::exit(0); };
}

TOWarstwaBaz::~TOWarstwaBaz()
{
    DataModuleDestroy();
    if (OWarstwaBaz == this)
        OWarstwaBaz = nullptr;
}

void TOWarstwaBaz::DataModuleCreate()
{
    zwolnij();
    CzasLicznikow = 0;
    BazaGotowa = false;
}

void TOWarstwaBaz::DataModuleDestroy()
{
    zwolnij();
}

void TOWarstwaBaz::zwolnij()
{
    m_tabelaId.clear();
    m_indeksId.clear();
    m_indeksSN.clear();
    m_pojazdy.clear();
    m_kategorie.clear();
    m_grupy.clear();
    m_indeksGrup.clear();
}

// --- the login orchestration -----------------------------------------------------------------

TOWarstwaBaz::TWynikLogowania TOWarstwaBaz::ZalogujIWczytaj(TODostepXML *dostep)
{
    TWynikLogowania w;
    w.ok = Zaloguj(w.powod, &w.status, dostep);
    return w;
}

bool TOWarstwaBaz::Zaloguj(QString &powod, int *status, TODostepXML *dostep)
{
    TODostepXML *dx = dostep ? dostep : ODostepXML;
    powod.clear();
    if (!dx) {
        powod = QStringLiteral("Błąd wewnętrzny");
        return false;
    }
    auto startWindow = [this](bool visible) {
        if (OknoStartowe)
            OknoStartowe(visible);
    };

    // 1. the prompted login: the template keeps the word "logowanie" instead of a login
    if (OAdresySerwerow) {
        QByteArray login, password;
        if (ObslXML::RozbierzLoginHaslo(OAdresySerwerow->Aktywny.KodDanych, login, password)
            && login == "logowanie") {
            dx->LoginZapytany = true;
            startWindow(false);
            const std::optional<velmo::LoginAnswer> a = velmo::ui().askLogin(QString());
            startWindow(true);
            const velmo::LoginAnswer typed = a.value_or(velmo::LoginAnswer{});
            const QByteArray code = cut("<LG>" + velmo::toCp1250(typed.login) + "</LG><HS>"
                                                + velmo::toCp1250(typed.password) + "</HS>",
                                        TZestawSerwerow::kDlugoscKodu);
            OAdresySerwerow->Aktywny.KodDanych = code;
            OAdresySerwerow->Aktywny.KodSMS = code;
            OAdresySerwerow->Aktywny.KodMap = code;
            dx->UstawKodDostepu(code);
        }
    }

    // 2. the login and the vehicle list. A request of the polling thread may hold the vehicle-data
    // flag for a moment (an icon at start): the list then answers 0, which must not end the
    // program, so the login waits for the flag a while, keeping the windows alive.
    auto list = [&] {
        QElapsedTimer waited;
        waited.start();
        int s = dx->PobierzListePojazdow();
        while (s == StatusXML::NieRozpoczete && waited.elapsed() < CzekanieNaListeMs) {
            if (velmo::onGuiThread())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            QThread::msleep(20);
            s = dx->PobierzListePojazdow();
        }
        return s;
    };
    int s = 0;
    if (OAdresySerwerow && OAdresySerwerow->RotacjaUstawiona())
        s = dx->ZalogujZRotacjaPortow() ? list() : StatusXML::SerwerNiedostepny;
    else
        s = list();
    if (status)
        *status = s;

    // 3. the base
    if (s == StatusXML::OK) {
        try {
            ZbudujBaze(dx->OpisyPojazdow, dx->GrupyKart, dx->ListaZPamieci);
            dx->ZwolnijOpisyPojazdow();
            BazaGotowa = true;
            Q_EMIT bazaZbudowana();
            return true;
        } catch (...) {
            powod = QStringLiteral("Błąd wewnętrzny");
            return false;
        }
    }

    // 4. the failure
    if (dx->LoginZapytany) {
        startWindow(false);
        velmo::ui().showMessage(QStringLiteral("Błąd dostępu, prawdopodobnie zły login"),
                                QStringLiteral("Uwaga"));
        if (ZakonczAplikacje)
            ZakonczAplikacje();
    }
    powod = WarstwaBaz::PowodNiepowodzenia(s);
    return false;
}

// --- building the base -----------------------------------------------------------------------

void TOWarstwaBaz::ZbudujBaze(const std::vector<TRekPojazdSerwera> &opisy,
                              const std::vector<TRekGrupaKart> &grupy, bool listaZPamieci)
{
    zwolnij();
    m_pojazdy.reserve(opisy.size());
    for (const TRekPojazdSerwera &d : opisy) {
        auto p = std::make_unique<TRekWBPojazd>();
        p->Id = d.ID;
        p->SN = d.SN;
        p->Kod = cut(d.Kod, 4);
        p->Nazwa = cut(d.Nazwa, 40);
        p->Marka = cut(d.Marka, 40);
        p->Model = cut(d.Model, 40);
        p->Typ = cut(d.Typ, 40);
        p->TypSilnika = d.TypSilnika;
        p->Kolor = cut(d.Kolor, 40);
        p->Rejestracja = cut(d.Rejestracja, 40);
        p->IKHI = d.IKHI;
        p->IKLO = d.IKLO;
        for (int g = 0; g < 4; ++g)
            p->Kategorie[std::size_t(g)] = IdKategorii(d.Kategorie[std::size_t(g)], g + 1);
        p->KST6 = d.KST6;
        p->KST11 = d.KST11;
        p->KSY2 = d.KSY2;
        p->KSY10 = d.KSY10;
        p->KSY11 = d.KSY11;
        p->KSY12 = d.KSY12;
        p->KSY21 = d.KSY21;
        p->KSY26 = d.KSY26;
        p->KSY27 = d.KSY27;
        p->KSY30 = d.KSY30;
        p->KSY31 = d.KSY31;
        p->KSY32 = d.KSY32;
        p->KSY33 = d.KSY33;
        p->KSY34 = d.KSY34;
        p->KSY38 = d.KSY38;
        p->KSY7 = d.KSY7;
        p->TTR = d.TTR;
        p->K3EX = d.K3EX;
        p->KKM = d.KKM;
        p->BIT1 = d.BIT1;
        p->TP1 = d.TP1;
        p->OBRSZ = d.OBRSZ;
        p->Konfiguracja = d.Konfiguracja;
        m_pojazdy.push_back(std::move(p));
    }
    m_tabelaId.assign(std::size_t(kRozmiarTabeliId), nullptr);
    m_indeksId.reserve(m_pojazdy.size() + 2);
    m_indeksSN.reserve(m_pojazdy.size() + 2);
    for (const auto &p : m_pojazdy) {
        // a later vehicle of the same id or serial number replaces an earlier one
        if (p->Id >= 1 && p->Id <= kRozmiarTabeliId)
            m_tabelaId[std::size_t(p->Id - 1)] = p.get();
        else
            m_indeksId[p->Id] = p.get();
        m_indeksSN[p->SN] = p.get();
    }
    m_grupy = grupy;
    for (std::size_t i = 0; i < m_grupy.size(); ++i)
        m_indeksGrup.try_emplace(m_grupy[i].KEID, i);
    dolaczTabeleLokalne(listaZPamieci);
}

void TOWarstwaBaz::dolaczTabeleLokalne(bool listaZPamieci)
{
    TOBXML_Pojazdy ustawienia;
    ustawienia.Wczytaj();
    const std::shared_ptr<TOBXML_OpisyPoj> opisy = glowny::TabelaOpisowPojazdow;
    for (const auto &p : m_pojazdy) {
        const TRekOpisyPoj *opis = opisy ? opisy->OpisPojazdu(p->SN) : nullptr;
        p->BityAlarmowWejsc = 0;
        p->Identyfikator = 0;
        if (const TRekPojazdy *u = ustawienia.PojazdWgSN(p->SN)) {
            p->BityAlarmowWejsc = u->ALW;
            p->PozycjeInformacji = u->ZP;
            p->TelefonKierowcy = u->TK1;
            if (listaZPamieci) {
                p->IKHI = u->IK;
                p->IKLO = u->IKL;
            }
        }
        if (opis && opis->I_IT != 0)
            p->Identyfikator = opis->I_IT;
    }
}

// --- lookups ---------------------------------------------------------------------------------

const TRekWBPojazd *TOWarstwaBaz::PojazdWgId(std::int32_t id) const
{
    if (id >= 1 && id <= kRozmiarTabeliId)
        return m_tabelaId.empty() ? nullptr : m_tabelaId[std::size_t(id - 1)];
    const auto it = m_indeksId.find(id);
    return it == m_indeksId.end() ? nullptr : it->second;
}

void TOWarstwaBaz::UstawPozycjeInformacji(std::int32_t id, const std::array<std::uint8_t, 4> &pola)
{
    TRekWBPojazd *p = nullptr;
    if (id >= 1 && id <= kRozmiarTabeliId)
        p = m_tabelaId.empty() ? nullptr : m_tabelaId[std::size_t(id - 1)];
    else if (const auto it = m_indeksId.find(id); it != m_indeksId.end())
        p = it->second;
    if (p)
        p->PozycjeInformacji = pola;
}

void TOWarstwaBaz::UstawSlowaParametrow(std::int32_t sn, std::int32_t ksy26, std::int32_t ksy27)
{
    const auto it = m_indeksSN.find(sn);
    if (it == m_indeksSN.end())
        return;
    it->second->KSY26 = ksy26;
    it->second->KSY27 = ksy27;
}

const TRekWBPojazd *TOWarstwaBaz::PojazdWgSN(std::int32_t sn) const
{
    const auto it = m_indeksSN.find(sn);
    return it == m_indeksSN.end() ? nullptr : it->second;
}

const TRekWBPojazd *TOWarstwaBaz::PojazdWgRejestracji(const QString &text) const
{
    const QByteArray key = registrationKey(velmo::toCp1250(text));
    if (key.isEmpty())
        return nullptr;
    for (const auto &p : m_pojazdy)
        if (registrationKey(p->Rejestracja).contains(key))
            return p.get();
    return nullptr;
}

std::int32_t TOWarstwaBaz::SNPojazdu(std::int32_t id) const
{
    std::int32_t sn = 0;
    for (const auto &p : m_pojazdy)
        if (p->Id == id)
            sn = p->SN;
    return sn;
}

std::int32_t TOWarstwaBaz::IdPojazdu(std::int32_t sn) const
{
    const TRekWBPojazd *p = PojazdWgSN(sn);
    return p ? p->Id : 0;
}

bool TOWarstwaBaz::KopiujPojazd(std::int32_t id, TRekWBPojazd &out) const
{
    const TRekWBPojazd *p = PojazdWgId(id);
    if (!p)
        return false;
    out = *p;
    return true;
}

bool TOWarstwaBaz::KopiujOpisPojazdu(std::int32_t id, TOpisPojazdu &out) const
{
    const TRekWBPojazd *p = PojazdWgId(id);
    if (!p)
        return false;
    out.Nazwa = cut(p->Nazwa, 40);
    out.Marka = cut(p->Marka, 20);
    out.Rejestracja = cut(p->Rejestracja, 20);
    out.Kolor = cut(p->Kolor, 20);
    return true;
}

// --- categories ------------------------------------------------------------------------------

std::int32_t TOWarstwaBaz::IdKategorii(const QByteArray &nazwa, std::int32_t grupa)
{
    if (nazwa.isEmpty())
        return -1;
    const QString name = velmo::fromCp1250(nazwa);
    for (const TRekKategoria &k : m_kategorie)
        if (k.Grupa == grupa
            && velmo::fromCp1250(k.Nazwa).compare(name, Qt::CaseInsensitive) == 0)
            return k.Id;
    TRekKategoria k;
    k.Id = static_cast<std::int32_t>(m_kategorie.size());
    k.Nazwa = cut(nazwa, 40);
    k.Grupa = grupa;
    m_kategorie.push_back(k);
    return k.Id;
}

const TRekKategoria *TOWarstwaBaz::Kategoria(std::int32_t id) const
{
    if (id < 0 || id >= static_cast<std::int32_t>(m_kategorie.size()))
        return nullptr;
    return &m_kategorie[std::size_t(id)];
}

QString TOWarstwaBaz::NazwaKategorii(std::int32_t id) const
{
    const TRekKategoria *k = Kategoria(id);
    return k ? velmo::fromCp1250(k->Nazwa) : QString();
}

TListaKategorii TOWarstwaBaz::ListaKategorii(std::int32_t grupa) const
{
    TListaKategorii out;
    for (const TRekKategoria &k : m_kategorie) {
        if (grupa != 0 && k.Grupa != grupa)
            continue;
        auto row = std::make_unique<TPolamdb>();
        row->DodajPole(QStringLiteral("KS_ID")).Ustaw(k.Id);
        row->DodajPole(QStringLiteral("KS_NAZWA")).Ustaw(velmo::fromCp1250(k.Nazwa));
        row->DodajPole(QStringLiteral("KS_COL")).Ustaw(k.Grupa);
        out.push_back(std::move(row));
    }
    return out;
}

// --- display groups --------------------------------------------------------------------------

const TRekGrupaKart *TOWarstwaBaz::GrupaKart(std::int32_t keid) const
{
    const auto it = m_indeksGrup.find(keid);
    return it == m_indeksGrup.end() ? nullptr : &m_grupy[it->second];
}

QByteArray TOWarstwaBaz::EtykietaGrupy(const TRekGrupaKart &grupa, int pozycja) const
{
    if (pozycja < 0 || pozycja >= static_cast<int>(grupa.Etykiety.size()))
        return {};
    return grupa.Etykiety[std::size_t(pozycja)].OP;
}

QByteArray TOWarstwaBaz::RozwinWartosciZEtykietami(std::int32_t keid, const QByteArray &wartosc) const
{
    const TRekGrupaKart *g = GrupaKart(keid);
    if (!g || !wartosc.contains('|'))
        return wartosc;
    const QList<QByteArray> parts = wartosc.split('|');
    QByteArray out;
    for (int i = 0; i < parts.size(); ++i) {
        if (i == parts.size() - 1 && parts[i].isEmpty())
            break; // nothing after the last "|"
        if (!out.isEmpty())
            out += ' ';
        out += EtykietaGrupy(*g, i) + parts[i];
    }
    return out;
}

// --- counters --------------------------------------------------------------------------------

void TOWarstwaBaz::ZastosujLiczniki(const std::vector<TRekLicznikiPojazdu> &rekordy)
{
    for (const TRekLicznikiPojazdu &r : rekordy) {
        auto *p = const_cast<TRekWBPojazd *>(PojazdWgSN(r.czytaj<std::int32_t>(0)));
        if (!p)
            continue;
        p->Liczniki = r.bajty;
        const int percent = (p->KSY10 >> 16) & 0xFF;
        for (int i = 0; i < 3; ++i) {
            std::int64_t v = p->Licznik(i);
            if (percent != 0)
                v = velmo::roundHalfEvenToInt64(double(v) * percent / 100.0);
            v += p->KKM;
            p->UstawLicznik(i, static_cast<std::int32_t>(
                                       std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)));
        }
    }
}

void TOWarstwaBaz::OdswiezLiczniki()
{
    std::vector<TRekLicznikiPojazdu> rekordy;
    int w = WynikRAW::Wyjatek;
    if (m_pobierzLiczniki) {
        w = m_pobierzLiczniki(rekordy);
    } else {
        TOXMLDataRAW raw;
        w = raw.PobierzLicznikiPojazdow(rekordy);
    }
    if (w == WynikRAW::OK)
        ZastosujLiczniki(rekordy);
    CzasLicznikow = velmo::now();
}

// --- saved routes ----------------------------------------------------------------------------

bool TOWarstwaBaz::ZapisanaTrasa(std::int32_t idTrasy, QString &nazwa, std::int32_t &idPojazdu,
                                 TDateTime &od, TDateTime &do_) const
{
    return OWyborZBazyPojedynczy
           && OWyborZBazyPojedynczy->CzytajTrase(idTrasy, nazwa, idPojazdu, od, do_);
}

void TOWarstwaBaz::UsunZapisanaTrase(std::int32_t idTrasy) const
{
    if (OWyborZBazyPojedynczy)
        OWyborZBazyPojedynczy->UsunTrase(idTrasy);
}
