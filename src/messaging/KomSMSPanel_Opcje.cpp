/*
 * Loads and saves the messaging settings through one table that ties each key to the member
 * holding its value. Czytaj and Zapisz both walk that table, so a key is read and written under
 * the same name and the file keeps the table's order. The two text converters touch no file and no
 * object; they only turn a dialog's text into a number that can be stored.
 */
#include "messaging/KomSMSPanel_Opcje.h"

#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFile>

#include <algorithm>

namespace {

// One line of the file: a flag or a number. The keys are the names of the dialog's controls, in
// the order of the file; no key lies inside another, so a line sets one setting at most.
struct Pole
{
    QByteArrayView klucz;
    bool TKomSMSPanelOpcje::*flaga = nullptr;
    std::int32_t TKomSMSPanelOpcje::*liczba = nullptr;
};

// A row added here is both read and saved. Set exactly one of the two pointers: a null flaga makes
// the row a number, and liczba is then dereferenced.
constexpr Pole kPola[] = {
        {"cbNaWierzchu", &TKomSMSPanelOpcje::NaWierzchu},
        {"cbPowiadONowych", &TKomSMSPanelOpcje::PowiadONowych},
        {"eMaxPktKorytarz", nullptr, &TKomSMSPanelOpcje::MaxPktKorytarz},
        {"cbEnterWysyla", &TKomSMSPanelOpcje::EnterWysyla},
        {"cbAutoPoj", &TKomSMSPanelOpcje::AutoPoj},
        {"cbTrasaBin", &TKomSMSPanelOpcje::TrasaBin},
        {"cbTrasaPTV", &TKomSMSPanelOpcje::TrasaPTV},
        {"eHistoriaKonwersacji", nullptr, &TKomSMSPanelOpcje::HistoriaKonwersacji},
};

} // namespace

QString TKomSMSPanelOpcje::SciezkaPliku()
{
    return velmo::programPath(QStringLiteral("KomSMSPanel.cfg"));
}

void TKomSMSPanelOpcje::Czytaj()
{
    *this = TKomSMSPanelOpcje{};
    QFile f(SciezkaPliku());
    // A missing or unopenable file is not logged; the defaults set above stay in force.
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    // When a key stands in two lines, the later one wins.
    for (const QByteArray &linia : velmo::splitLines(f.readAll())) {
        for (const Pole &p : kPola) {
            if (p.flaga)
                Robocze::ParametrTakNieCzytaj(linia, p.klucz, this->*p.flaga);
            else
                Robocze::ParametrLiczbaCzytaj(linia, p.klucz, this->*p.liczba);
        }
    }
}

bool TKomSMSPanelOpcje::Zapisz() const
{
    QList<QByteArray> linie;
    for (const Pole &p : kPola)
        linie.append(p.flaga ? Robocze::ParametrTakNieTekst(p.klucz, this->*p.flaga)
                             : Robocze::ParametrLiczbaTekst(p.klucz, this->*p.liczba));
    QString blad;
    if (Robocze::ZapiszPlikCaly(SciezkaPliku(), velmo::joinLinesCrLf(linie), &blad))
        return true;
    TraceBledow(QStringLiteral("KomSMSPanel.cfg: %1").arg(blad));
    velmo::ui().beep();
    return false;
}

std::int32_t TKomSMSPanelOpcje::PunktyZTekstu(const QString &tekst)
{
    // "2000" gives 1500, "-5" gives 0 and "abc" gives 0.
    return std::clamp(velmo::strToIntDef(tekst, 0), 0, kMaxPunktow);
}

std::int32_t TKomSMSPanelOpcje::MiesiaceZTekstu(const QString &tekst)
{
    return velmo::strToIntDef(tekst, kMiesiaceDomyslnie);
}
