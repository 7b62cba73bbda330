import { Navigate } from "react-router-dom";

// The older address of the correspondents page.
export default function ClientsPage() {
  return <Navigate to="/dms/correspondents" replace />;
}
