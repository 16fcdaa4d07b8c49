/*
 * Runs the default start-up login and keeps the pointer to whichever login is installed.
 * Preparation copies the active template's address and code into the server access; the login may
 * then replace that code with one typed by the user, and the vehicle-list request decides the
 * outcome. Its status is turned into the reason text for the caller.
 */
#include "shell/LogowanieProgramu.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"

namespace velmo {

namespace {

TLogowanieProgramu *g_login = nullptr;

} // namespace

QString przyczynaNieudanegoLogowania(int status)
{
    switch (status) {
    case 201:
    case 251:
        return QStringLiteral("Brak autoryzacji XML");
    case 205:
        return QStringLiteral("Nie można pobrać danych autoryzacji klienta");
    case 253:
        return QStringLiteral("Nie można skontaktować się z serwerem");
    case 255:
        return QStringLiteral("Błąd wewnętrzny");
    default:
        return QString();
    }
}

TODostepXML *przygotujDostepDoLogowania(QString &reason)
{
    reason.clear();
    if (!ODostepXML) {
        reason = przyczynaNieudanegoLogowania(255);
        return nullptr;
    }
    TODostepXML &dx = *ODostepXML;
    // Without the template object the access keeps the address and code it already has.
    if (OAdresySerwerow) {
        dx.UstawAdresXML(fromCp1250(OAdresySerwerow->Aktywny.AdresDanych));
        dx.UstawKodDostepu(OAdresySerwerow->Aktywny.KodDanych);
    }
    dx.ZdejmijBlokadeLogowania();
    return &dx;
}

bool TDomyslneLogowanie::zaloguj(QString &reason)
{
    TODostepXML *access = przygotujDostepDoLogowania(reason);
    if (!access)
        return false;
    TODostepXML &dx = *access;

    QByteArray login, password;
    if (ObslXML::RozbierzLoginHaslo(dx.KodDostepu(), login, password) && login == "logowanie") {
        dx.LoginZapytany = true;
        if (ukryjOknoStartowe)
            ukryjOknoStartowe();
        const std::optional<LoginAnswer> typed = ui().askLogin(QString());
        // An empty std::function throws when called, hence the test before each hook.
        if (pokazOknoStartowe)
            pokazOknoStartowe();
        // whatever the dialog returned, its two texts are used
        const QByteArray code = QByteArray("<LG>" + toCp1250(typed ? typed->login : QString()) + "</LG><HS>"
                                 + toCp1250(typed ? typed->password : QString()) + "</HS>")
                                        .left(80);
        if (OAdresySerwerow) {
            // The next preparation reads KodDanych again, so the typed code must be stored here or
            // the template's would overwrite it.
            OAdresySerwerow->Aktywny.KodDanych = code;
            OAdresySerwerow->Aktywny.KodSMS = code;
            OAdresySerwerow->Aktywny.KodMap = code;
        }
        dx.UstawKodDostepu(code);
    }

    int s = 0;
    if (OAdresySerwerow && OAdresySerwerow->RotacjaUstawiona())
        s = dx.ZalogujZRotacjaPortow() ? dx.PobierzListePojazdow() : StatusXML::SerwerNiedostepny;
    else
        s = dx.PobierzListePojazdow();
    if (s == StatusXML::OK)
        return true;
    reason = przyczynaNieudanegoLogowania(s);
    if (dx.LoginZapytany) {
        if (ukryjOknoStartowe)
            ukryjOknoStartowe();
        Robocze::Komunikat(QStringLiteral("Błąd dostępu, prawdopodobnie zły login"),
                           QStringLiteral("Uwaga"));
    }
    return false;
}

// The pointer is kept as given, so an owner must install another login or nullptr before
// destroying this one.
void setLogowanieProgramu(TLogowanieProgramu *login) { g_login = login; }

TLogowanieProgramu &logowanieProgramu()
{
    // Start-window hooks set on the fallback stay with it and do not pass to a login installed
    // later.
    static TDomyslneLogowanie fallback;
    return g_login ? *g_login : fallback;
}

} // namespace velmo
