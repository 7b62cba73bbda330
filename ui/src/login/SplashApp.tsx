import { currentWindow } from "../bridge";
import { LoginPanel } from "./LoginPanel";

function closeThisWindow() {
  currentWindow.close().catch(() => undefined);
}

export function SplashApp() {
  return <LoginPanel onClose={closeThisWindow} />;
}
