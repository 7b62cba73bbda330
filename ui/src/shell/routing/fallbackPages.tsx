// The explicit not-found and failure elements of the main router.
import { useRouteError } from "react-router-dom";

export function NotFound() {
  return <h1>404 - Page Not Found</h1>;
}

export function SomethingWentWrong() {
  const error = useRouteError();
  if (error !== undefined) console.error("page failed:", error);
  return <h1>Something went wrong</h1>;
}
