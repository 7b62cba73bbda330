// The main window's entry: language and direction first, then the frame.
import "../shell/i18n";
import "../kit/fonts";
import "../shell/styles/main.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { installDragRegions } from "../bridge";
import { registerModuleResets } from "../app/modules";
import { installDesignTokens } from "../kit/tokens";
import { createMainRouter } from "../app/routes";
import { registerCapturePreviews } from "../modules/dms";
import { AppRoot } from "../shell/layout/AppRoot";

installDesignTokens();
installDragRegions();
registerCapturePreviews();
registerModuleResets();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <AppRoot router={createMainRouter()} />
  </StrictMode>,
);
