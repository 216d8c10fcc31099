/*
 * Catches what a handler throws and picks the error box's text by exception type, with a fixed
 * text for unknown types.
 */
#include "platform/ui/HandlerGuard.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

namespace ui {

void guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const db::DbError& e) {
        messageBox(e.message(), Buttons::Ok, QStringLiteral(" Hiba "), Icon::Critical);
    } catch (const std::exception& e) {
        // what() is read as UTF-8, the encoding toStdString() gives, so accented letters survive.
        messageBox(QString::fromUtf8(e.what()), Buttons::Ok, QStringLiteral(" Hiba "), Icon::Critical);
    } catch (...) {
        messageBox(QStringLiteral("Ismeretlen hiba."), Buttons::Ok, QStringLiteral(" Hiba "), Icon::Critical);
    }
}

} // namespace ui
