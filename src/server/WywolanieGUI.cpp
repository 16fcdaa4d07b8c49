#include "server/WywolanieGUI.h"

#include "server/DostepXML.h"

namespace velmo {

void joinPumping(QThread &thread, QObject *context)
{
    while (!thread.wait(10)) {
        for (QObject *o : {context, static_cast<QObject *>(ODostepXML)})
            if (o && QThread::currentThread() == o->thread())
                QCoreApplication::sendPostedEvents(o, QEvent::MetaCall);
    }
}

} // namespace velmo
