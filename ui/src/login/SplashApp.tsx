import { currentWindow } from "../bridge";
import { appStore, Provider, useAtomValue } from "../shell/state/jotai";
import { toastsAtom, ToastViewport } from "../shell/toast";
import { LoginPanel } from "./LoginPanel";
import { useWindowLanguage } from "./loginTexts";

function closeThisWindow() {
  currentWindow.close().catch(() => undefined);
}

// Drawn once there is a toast: until then the window's markup stays the first screen the build wrote.
function LoginToasts() {
  return useAtomValue(toastsAtom).length > 0 ? <ToastViewport /> : null;
}

export function SplashApp() {
  useWindowLanguage();
  // The toasts live in the app store, as in the main window: a refused keyring write is told there.
  return (
    <Provider store={appStore}>
      <LoginPanel onClose={closeThisWindow} />
      <LoginToasts />
    </Provider>
  );
}
