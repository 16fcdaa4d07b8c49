#pragma once

#include <QString>

#include <functional>

class TODostepXML;

namespace velmo {

// The login of the start, called once by the main window at its first showing after the server
// template was activated: asks for the login when the template says so, logs in (plainly or with
// the port rotation), fetches the vehicle list and makes the vehicle base ready. The vehicle base
// module installs its own implementation with setLogowanieProgramu; until then the default one
// does the same with the server access alone.
class TLogowanieProgramu
{
public:
    virtual ~TLogowanieProgramu() = default;
    // True when the program may run; otherwise the reason (may be empty) for the user.
    virtual bool zaloguj(QString &reason) = 0;

    // The start window is hidden while the login dialog is shown and shown again afterwards; the
    // main window installs these.
    std::function<void()> ukryjOknoStartowe;
    std::function<void()> pokazOknoStartowe;
};

// The default: the prompted login (the stored login is the word "logowanie": the dialog through
// velmo::ui().askLogin), TODostepXML::ZalogujZRotacjaPortow when a port range is set, then
// TODostepXML::PobierzListePojazdow, whose first request logs in.
class TDomyslneLogowanie : public TLogowanieProgramu
{
public:
    bool zaloguj(QString &reason) override;
};

// The reason for a failed vehicle-list status: 201 and 251 "Brak autoryzacji XML", 205 "Nie można
// pobrać danych autoryzacji klienta", 253 "Nie można skontaktować się z serwerem", 255 "Błąd
// wewnętrzny", any other empty.
QString przyczynaNieudanegoLogowania(int status);

// The server access made ready for a login: the active template's address and access code, the
// login lock lifted. None (and the reason) when there is no server access.
TODostepXML *przygotujDostepDoLogowania(QString &reason);

// The login the main window calls: the installed one, else a default one.
void setLogowanieProgramu(TLogowanieProgramu *login); // not owned; nullptr = default
TLogowanieProgramu &logowanieProgramu();

} // namespace velmo
