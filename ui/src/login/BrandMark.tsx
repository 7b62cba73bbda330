import logo from "./logo.svg";
import { grey, labelStyle } from "./theme";

export function BrandMark() {
  return (
    <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
      <div
        style={{
          width: 34,
          height: 34,
          borderRadius: 10,
          background: `linear-gradient(135deg, ${grey[800]}, ${grey[900]})`,
          display: "flex",
          alignItems: "center",
          justifyContent: "center",
        }}
      >
        <img src={logo} alt="VESK" width={20} height={20} style={{ filter: "brightness(0) invert(1)" }} />
      </div>
      <div>
        <div style={{ fontSize: 20, fontWeight: 800, color: grey[900], lineHeight: 1.1 }}>VESK</div>
        <div style={{ ...labelStyle, fontSize: 8.5, letterSpacing: "0.18em" }}>ACCOUNTING SYSTEM</div>
      </div>
    </div>
  );
}
