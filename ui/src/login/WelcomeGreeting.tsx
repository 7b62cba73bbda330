import { grey } from "./theme";

export function WelcomeGreeting() {
  return (
    <div>
      <h1 style={{ margin: 0, fontSize: 46, fontWeight: 800, color: grey[900], lineHeight: 1.05, letterSpacing: "-0.03em" }}>
        Welcome to
        <br />
        VESK Environment
      </h1>
      <p style={{ margin: "14px 0 0", fontSize: 18, color: grey[500] }}>Integrated Accounting Environment</p>
    </div>
  );
}
