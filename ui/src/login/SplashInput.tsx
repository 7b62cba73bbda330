import { useState, type InputHTMLAttributes, type ReactNode } from "react";
import { grey, textFont } from "./theme";
import { COLOURS } from "../kit/tokens";

interface Props extends InputHTMLAttributes<HTMLInputElement> {
  icon: ReactNode;
  trailing?: ReactNode;
}

export function SplashInput({ icon, trailing, style, onFocus, onBlur, ...rest }: Props) {
  const [focused, setFocused] = useState(false);
  return (
    <div style={{ position: "relative", width: "100%" }}>
      <span
        aria-hidden
        style={{ position: "absolute", insetInlineStart: 12, top: 0, bottom: 0, display: "flex", alignItems: "center", color: grey[400] }}
      >
        {icon}
      </span>
      <input
        {...rest}
        onFocus={(e) => {
          setFocused(true);
          onFocus?.(e);
        }}
        onBlur={(e) => {
          setFocused(false);
          onBlur?.(e);
        }}
        style={{
          boxSizing: "border-box",
          width: "100%",
          height: 38,
          borderRadius: 10,
          fontSize: 13,
          fontWeight: 500,
          fontFamily: textFont,
          color: grey[900],
          background: COLOURS.surface,
          border: `1px solid ${focused ? grey[400] : grey[200]}`,
          boxShadow: focused ? `0 0 0 3px ${grey[100]}` : "none",
          outline: "none",
          paddingInlineStart: 36,
          paddingInlineEnd: trailing ? 36 : 12,
          ...style,
        }}
      />
      {trailing && (
        <span style={{ position: "absolute", insetInlineEnd: 6, top: 0, bottom: 0, display: "flex", alignItems: "center" }}>
          {trailing}
        </span>
      )}
    </div>
  );
}
