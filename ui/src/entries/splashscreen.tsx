import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../login/fonts";
import "../login/splash.css";
import { SplashApp } from "../login";
import { afterFirstFrame } from "../login/afterFirstFrame";

afterFirstFrame(() =>
  createRoot(document.getElementById("root")!).render(
    <StrictMode>
      <SplashApp />
    </StrictMode>,
  ),
);
