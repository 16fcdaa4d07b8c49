#pragma once

#include <atomic>

// Which table editors are open. Each editor sets its flag when its window is shown and clears it
// when the window closes (on the GUI thread); the background import reads them from its thread
// and leaves a table alone while its editor is open.
namespace velmo {

struct OtwarteEdytory
{
    std::atomic<bool> OtwartaEdycjaKierowcow{false};
    std::atomic<bool> OtwartaEdycjaKomponentow{false};
    std::atomic<bool> OtwarteFakturyTankowan{false};
    std::atomic<bool> OtwartaEdycjaKorytarzy{false};
    std::atomic<bool> OtwartaEdycjaPojazdu{false};
    std::atomic<bool> OtwartaEdycjaStref{false};
    std::atomic<bool> OtwartaEdycjaObszarow{false};
};

OtwarteEdytory &otwarteEdytory();

// Holds one flag set for as long as it lives: an editor keeps one while its window is shown.
class ZnacznikOtwartegoEdytora
{
public:
    explicit ZnacznikOtwartegoEdytora(std::atomic<bool> &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~ZnacznikOtwartegoEdytora() { m_flag = false; }
    ZnacznikOtwartegoEdytora(const ZnacznikOtwartegoEdytora &) = delete;
    ZnacznikOtwartegoEdytora &operator=(const ZnacznikOtwartegoEdytora &) = delete;

private:
    std::atomic<bool> &m_flag;
};

} // namespace velmo
