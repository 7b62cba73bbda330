// The page's heading for assistive technology; the tool bar already says where the user is.
export function PageTitle({ text }: { text: string }) {
  return (
    <h1 style={{ position: "absolute", width: 1, height: 1, margin: -1, padding: 0, overflow: "hidden", clip: "rect(0 0 0 0)", whiteSpace: "nowrap", border: 0 }}>
      {text}
    </h1>
  );
}
