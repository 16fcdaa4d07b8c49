#pragma once

#include "shell/LogowanieProgramu.h"

#include <memory>

class TOWarstwaBaz;

namespace velmo {

class ZrodloPojazdowWB;

// The program's login: the vehicle base logs in, fetches the list and builds itself; after a
// successful login the current states are rebuilt over the new base, the base becomes the vehicle
// source of the event data and the driver-card names of the list are taken over by the name
// caches. The start window hooks of the main window reach the base's own start-window hook.
class TLogowanieWarstwyBaz : public TLogowanieProgramu
{
public:
    explicit TLogowanieWarstwyBaz(TOWarstwaBaz &baza);
    ~TLogowanieWarstwyBaz() override;

    bool zaloguj(QString &reason) override;

    const std::shared_ptr<ZrodloPojazdowWB> &zrodlo() const { return m_zrodlo; }

private:
    TOWarstwaBaz &m_baza;
    std::shared_ptr<ZrodloPojazdowWB> m_zrodlo;
};

// What follows every build of the base, whoever logged in (the login above or a reconnect):
// the vehicle source is refreshed and installed and the name caches rebuild their vehicles.
void poZbudowaniuBazy(ZrodloPojazdowWB &zrodlo, const std::shared_ptr<ZrodloPojazdowWB> &shared);

} // namespace velmo
