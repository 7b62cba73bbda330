// The main window's root: the state store, the translations, the router and, outside every
// route, the window-level layers: toasts, the confirmation dialog, the expired-session notice.
import { I18nextProvider } from "react-i18next";
import { RouterProvider, type createBrowserRouter } from "react-router-dom";
import { ConfirmDialog } from "../../kit/ConfirmDialog";
import { i18n } from "../i18n";
import { SessionExpiredNotice } from "../session/SessionExpiredNotice";
import { appStore, Provider } from "../state/jotai";
import { ToastViewport } from "../toast";

type Router = ReturnType<typeof createBrowserRouter>;

export function AppRoot({ router, store = appStore }: { router: Router; store?: typeof appStore }) {
  return (
    <Provider store={store}>
      <I18nextProvider i18n={i18n}>
        <RouterProvider router={router} />
        <ToastViewport />
        <ConfirmDialog />
        <SessionExpiredNotice />
      </I18nextProvider>
    </Provider>
  );
}
