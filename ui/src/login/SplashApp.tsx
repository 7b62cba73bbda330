import { currentWindow } from "../bridge";
import { LoginPanel } from "./LoginPanel";
import { TilePanel } from "./TilePanel";
import { textFont } from "./theme";

function closeThisWindow() {
  currentWindow.close().catch(() => undefined);
}

export function SplashApp() {
  return (
    <div
      style={{
        width: 900,
        maxHeight: 500,
        height: 500,
        display: "flex",
        background: "#fff",
        boxShadow: "0 20px 60px rgba(0,0,0,0.25)",
        fontFamily: textFont,
        overflow: "hidden",
      }}
    >
      <LoginPanel onClose={closeThisWindow} />
      <TilePanel />
    </div>
  );
}
