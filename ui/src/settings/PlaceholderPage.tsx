export function PlaceholderPage() {
  return <div />;
}
