import type { ButtonHTMLAttributes, CSSProperties } from "react";
import { LoaderCircle } from "lucide-react";
import { grey, textFont } from "./theme";
import { COLOURS } from "../kit/tokens";
import "../kit/motion.css";

interface Props extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: "primary" | "secondary";
  busy?: boolean;
}

const variants: Record<NonNullable<Props["variant"]>, CSSProperties> = {
  primary: { background: grey[900], color: COLOURS.surface, border: `1px solid ${grey[900]}` },
  secondary: { background: COLOURS.surface, color: grey[700], border: `1px solid ${grey[200]}` },
};

export function SplashButton({ variant = "primary", busy = false, disabled, style, children, ...rest }: Props) {
  const inactive = disabled || busy;
  return (
    <button
      type="button"
      {...rest}
      disabled={inactive}
      aria-busy={busy || undefined}
      style={{
        height: 38,
        borderRadius: 10,
        fontSize: 13,
        fontWeight: 600,
        fontFamily: textFont,
        display: "inline-flex",
        alignItems: "center",
        justifyContent: "center",
        gap: 8,
        padding: "0 14px",
        cursor: inactive ? "not-allowed" : "pointer",
        opacity: inactive ? 0.55 : 1,
        ...variants[variant],
        ...style,
      }}
    >
      {busy && <LoaderCircle size={14} style={{ animation: "vesk-spin 1s linear infinite" }} aria-hidden />}
      {children}
    </button>
  );
}
